#include "engine/TemplateAsset.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/JsonFieldReader.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace engine {

using nlohmann::json;

struct TemplateAsset::Doc {
  json root;
};

TemplateAsset::TemplateAsset() : doc(std::make_unique<Doc>()) {}
TemplateAsset::~TemplateAsset() = default;

const TemplateAsset* TemplateAsset::Load(std::string_view path) { return Resources::Load<TemplateAsset>(path); }

std::unique_ptr<TemplateAsset> TemplateAsset::FromText(std::string_view text, std::string_view path) {
  json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object() || (!j.contains("root") && !j.contains("roots"))) {
    Debug::LogError("Template '" + std::string(path) + "' is not a valid template file (expected a JSON object with \"root\" or \"roots\")");
    return nullptr;
  }
  auto t = std::make_unique<TemplateAsset>();
  t->doc->root = std::move(j);
  t->path = std::string(path);
  t->name = t->path.substr(t->path.rfind('/') == std::string::npos ? 0 : t->path.rfind('/') + 1);
  return t;
}

namespace {

struct PendingFields {
  Object* target;
  const json* fields;
  std::shared_ptr<std::unordered_map<std::string, Object*>> scope;
  std::string context;
};

struct Builder {
  World& world;
  std::vector<PendingFields> pending;
  std::vector<std::string> chain;  // paths of the templates being built, outermost first

  static std::string Where(const std::string& path, const GameObject* go) {
    return "Template '" + path + "', object '" + go->name + "'";
  }

  // Runs read on o[key] when the key is there; logs when read refuses the value.
  template <class F>
  static void Read(const json& o, const char* key, const char* expected, const std::string& path,
                   const GameObject* go, F&& read) {
    auto it = o.find(key);
    if (it != o.end() && !read(*it))
      Debug::LogError(Where(path, go) + ": \"" + key + "\" should be " + expected + "; ignored");
  }

  static bool ToVec3(const json& j, Vector3& v) {
    if (!j.is_array() || j.size() != 3) return false;
    for (const auto& e : j)
      if (!e.is_number()) return false;
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
  }

  static void ApplyTransform(GameObject* go, const json& o, const std::string& path) {
    for (auto [key, text] : {std::pair{"name", &go->name}, std::pair{"tag", &go->tag}})
      Read(o, key, "a string", path, go, [&](const json& j) {
        if (j.is_string()) *text = j.get<std::string>();
        return j.is_string();
      });
    Read(o, "layer", "a layer number 0..31", path, go, [&](const json& j) {
      bool ok = j.is_number_integer() && j.get<int64_t>() >= 0 && j.get<int64_t>() <= 31;
      if (ok) go->layer = j.get<int>();
      return ok;
    });
    struct VectorKey {
      const char* key;
      const char* expected;
      void (Transform::*set)(const Vector3&);
    };
    for (const VectorKey& k : {VectorKey{"position", "[x, y, z]", &Transform::SetLocalPosition},
                               VectorKey{"rotation", "Euler degrees [x, y, z]", &Transform::SetLocalEulerAngles},
                               VectorKey{"scale", "[x, y, z]", &Transform::SetLocalScale}})
      Read(o, k.key, k.expected, path, go, [&](const json& j) {
        Vector3 v;
        if (!ToVec3(j, v)) return false;
        (go->transform()->*k.set)(v);
        return true;
      });
  }

  static bool ActiveFlag(const json& o, const std::string& path, const GameObject* go) {
    bool active = true;
    Read(o, "active", "true or false", path, go, [&](const json& j) {
      if (j.is_boolean()) active = j.get<bool>();
      return j.is_boolean();
    });
    return active;
  }

  // Builds OBJECT or INSTANCE under parent; returns the new object (its own active flag applied unless
  // it is a root, whose flag is returned through rootActive).
  GameObject* Build(const json& o, Transform* parent, const std::string& path,
                    const std::shared_ptr<std::unordered_map<std::string, Object*>>& scope, bool isRoot,
                    bool* rootActive) {
    if (!o.is_object()) {
      Debug::LogError("Template '" + path + "': an object entry is not a JSON object; skipped");
      return nullptr;
    }
    if (auto it = o.find("template"); it != o.end()) return BuildInstance(o, parent, path, scope, isRoot, rootActive);

    auto nameIt = o.find("name");
    GameObject* go = world.CreateGameObject(
        nameIt != o.end() && nameIt->is_string() ? nameIt->get<std::string>() : std::string("GameObject"), nullptr);
    go->SetActive(false);
    if (parent) go->transform()->SetParent(parent, false);
    ApplyTransform(go, o, path);
    const std::string& name = go->name;
    if (auto it = o.find("id"); it != o.end() && it->is_string()) (*scope)[it->get<std::string>()] = go;

    if (auto comps = o.find("components"); comps != o.end()) {
      if (!comps->is_array()) {
        Debug::LogError("Template '" + path + "': \"components\" of '" + name + "' is not a list");
      } else {
        for (const json& c : *comps) {
          if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Debug::LogError("Template '" + path + "': a component of '" + name + "' has no \"type\"; skipped");
            continue;
          }
          std::string type = c["type"].get<std::string>();
          Component* comp = nullptr;
          if (type == "Transform") {
            comp = go->transform();
          } else if (const ComponentType* known = ComponentRegistry::Find(type); !known || !known->isComponent) {
            Debug::LogError(Where(path, go) + ": unknown component type '" + type + "'; skipped");
          } else {
            comp = go->AddComponentByName(type);
          }
          if (!comp) continue;
          if (auto it = c.find("enabled"); it != c.end() && it->is_boolean()) comp->SetEnabled(it->get<bool>());
          if (auto it = c.find("id"); it != c.end() && it->is_string()) (*scope)[it->get<std::string>()] = comp;
          if (auto it = c.find("fields"); it != c.end())
            pending.push_back({comp, &*it, scope, "Template '" + path + "', object '" + name + "', " + type});
        }
      }
    }
    if (auto children = o.find("children"); children != o.end() && children->is_array())
      for (const json& child : *children) Build(child, go->transform(), path, scope, false, nullptr);

    bool active = ActiveFlag(o, path, go);
    if (isRoot) {
      if (rootActive) *rootActive = active;
    } else if (active) {
      // Parent is still inactive while building, so this triggers nothing.
      go->SetActive(true);
    }
    return go;
  }

  GameObject* BuildInstance(const json& o, Transform* parent, const std::string& path,
                            const std::shared_ptr<std::unordered_map<std::string, Object*>>& outerScope,
                            bool isRoot, bool* rootActive) {
    if (!o["template"].is_string()) {
      Debug::LogError("Template '" + path + "': \"template\" must be a resource path");
      return nullptr;
    }
    std::string innerPath = o["template"].get<std::string>();
    if (std::find(chain.begin(), chain.end(), innerPath) != chain.end()) {
      Debug::LogError("Template '" + innerPath + "' includes itself (nested in '" + path + "'); skipped");
      return nullptr;
    }
    const TemplateAsset* inner = TemplateAsset::Load(innerPath);
    if (!inner) {
      Debug::LogError("Template '" + path + "' names the template '" + innerPath + "', which was not found; skipped");
      return nullptr;
    }
    const json& innerRoot = inner->doc_root();
    auto it = innerRoot.find("root");
    if (it == innerRoot.end()) {
      Debug::LogError("Template '" + innerPath + "' has no \"root\" and cannot be nested");
      return nullptr;
    }
    auto innerScope = std::make_shared<std::unordered_map<std::string, Object*>>();
    chain.push_back(innerPath);
    bool innerActive = true;
    GameObject* go = Build(*it, parent, innerPath, innerScope, true, &innerActive);
    chain.pop_back();
    if (!go) return nullptr;
    ApplyTransform(go, o, path);
    if (auto idIt = o.find("id"); idIt != o.end() && idIt->is_string()) {
      std::string id = idIt->get<std::string>();
      (*outerScope)[id] = go;
      for (auto& [innerId, obj] : *innerScope) (*outerScope)[id + "/" + innerId] = obj;
    }
    if (auto set = o.find("set"); set != o.end() && set->is_array()) {
      for (const json& s : *set) {
        Component* target = nullptr;
        std::string named;
        if (s.contains("target") && s["target"].is_string()) {
          named = s["target"].get<std::string>();
          auto f = innerScope->find(named);
          if (f != innerScope->end()) target = dynamic_cast<Component*>(f->second);
        } else if (s.contains("type") && s["type"].is_string()) {
          named = s["type"].get<std::string>();
          for (const auto& c : go->Components())
            if (c->TypeName() == named) {
              target = c.get();
              break;
            }
        }
        if (!target || !s.contains("fields")) {
          Debug::LogError("Template '" + path + "': an override of '" + innerPath + "' names no component ('" + named +
                          "'); skipped");
          continue;
        }
        pending.push_back({target, &s["fields"], outerScope, "Template '" + path + "', override of '" + innerPath + "'"});
      }
    }
    bool active = ActiveFlag(o, path, go) && innerActive;
    if (isRoot) {
      if (rootActive) *rootActive = active;
    } else if (active) {
      go->SetActive(true);
    }
    return go;
  }

  void ReadFields() {
    for (PendingFields& p : pending) {
      if (!p.target->IsAlive()) continue;
      auto scope = p.scope;
      JsonFieldReader reader(*p.fields, p.context, [scope](const std::string& id) -> Object* {
        auto it = scope->find(id);
        return it == scope->end() ? nullptr : it->second;
      });
      if (auto* c = dynamic_cast<Component*>(p.target)) c->VisitFields(reader);
    }
  }
};

}  // namespace

std::vector<GameObject*> TemplateAsset::BuildInactive(World& world, Transform* parent, std::vector<bool>& activeFlags) const {
  std::vector<GameObject*> roots;
  activeFlags.clear();
  Builder b{world, {}, {path}};
  auto scope = std::make_shared<std::unordered_map<std::string, Object*>>();
  const json& j = doc->root;
  std::vector<const json*> entries;
  if (auto it = j.find("root"); it != j.end()) entries.push_back(&*it);
  if (auto it = j.find("roots"); it != j.end() && it->is_array())
    for (const json& r : *it) entries.push_back(&r);
  for (const json* e : entries) {
    bool active = true;
    if (GameObject* go = b.Build(*e, parent, path, scope, true, &active)) {
      roots.push_back(go);
      activeFlags.push_back(active);
    }
  }
  b.ReadFields();
  return roots;
}

}  // namespace engine

namespace engine {
const nlohmann::json& TemplateAsset::doc_root() const { return doc->root; }
}  // namespace engine
