#include "engine/TemplateAsset.h"

#include <algorithm>
#include <deque>

#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/JsonFieldReader.h"
#include "engine/Resources.h"
#include "engine/World.h"

// A template is parsed and checked once, when it loads, into a plan of nodes: structure errors are logged
// then, with the file and object names. Instantiate walks the plan; only component fields are read from the
// JSON each time (their references name objects of the new tree), and nested templates are looked up then.

namespace engine {

using nlohmann::json;

namespace {

// One entry of "components". The strings are copies, but fields is borrowed from Doc::root and is
// null when the entry has no "fields" key.
struct ComponentPlan {
  const ComponentType* type = nullptr;  // nullptr: the object's own Transform
  std::string id;
  int enabled = -1;  // -1: as constructed
  const json* fields = nullptr;
  std::string context;  // names the file, object and type in field errors
};

// A "set" entry of a nested instance: fields for the inner component with this id, or of this type on the
// instance's root.
struct OverridePlan {
  // At most one of the two is filled; "target" wins when an entry has both.
  std::string target, type;
  const json* fields = nullptr;
  std::string context;
};

// The has flags separate an authored value from a default. An instance that gives only "position"
// therefore keeps the name, tag, layer, rotation and scale of the inner root.
struct NodePlan {
  std::string name = "GameObject", tag, id;
  int layer = 0;
  bool active = true;
  bool hasName = false, hasTag = false, hasLayer = false, hasPosition = false, hasRotation = false, hasScale = false;
  Vector3 position{0}, euler{0}, scale{1};
  std::vector<ComponentPlan> components;
  std::vector<NodePlan> children;
  std::string instanceOf;  // not empty: an instance of that template; the values above override its root
  std::vector<OverridePlan> overrides;
};

// Reads the JSON of one file into nodes, logging what it cannot use.
struct Compiler {
  // A reference, so the string must outlive the compiler; FromText passes the path stored in the
  // asset.
  const std::string& path;

  std::string Where(const std::string& objectName) const {
    return "Template '" + path + "', object '" + objectName + "'";
  }

  // Runs read on o[key] when the key is there; logs when read refuses the value.
  template <class F>
  void Read(const json& o, const char* key, const char* expected, const NodePlan& n, F&& read) const {
    // A missing key is silent and leaves the default. A key holding null counts as present, so it
    // reaches read and is refused.
    auto it = o.find(key);
    if (it != o.end() && !read(*it))
      Debug::LogError(Where(n.name) + ": \"" + key + "\" should be " + expected + "; ignored");
  }

  // Writes v only after all three elements have passed, so a refused value leaves the default
  // whole.
  static bool ToVec3(const json& j, Vector3& v) {
    if (!j.is_array() || j.size() != 3) return false;
    for (const auto& e : j)
      if (!e.is_number()) return false;
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
  }

  void Placement(const json& o, NodePlan& n) const {
    for (auto [key, text, has] : {std::tuple{"name", &n.name, &n.hasName}, std::tuple{"tag", &n.tag, &n.hasTag}})
      Read(o, key, "a string", n, [&, text = text, has = has](const json& j) {
        *has = j.is_string();
        if (*has) *text = j.get<std::string>();
        return *has;
      });
    Read(o, "layer", "a layer number 0..31", n, [&](const json& j) {
      n.hasLayer = j.is_number_integer() && j.get<int64_t>() >= 0 && j.get<int64_t>() <= 31;
      if (n.hasLayer) n.layer = j.get<int>();
      return n.hasLayer;
    });
    for (auto [key, expected, v, has] : {std::tuple{"position", "[x, y, z]", &n.position, &n.hasPosition},
                                         std::tuple{"rotation", "Euler degrees [x, y, z]", &n.euler, &n.hasRotation},
                                         std::tuple{"scale", "[x, y, z]", &n.scale, &n.hasScale}})
      Read(o, key, expected, n, [&, v = v, has = has](const json& j) { return *has = ToVec3(j, *v); });
    Read(o, "active", "true or false", n, [&](const json& j) {
      if (j.is_boolean()) n.active = j.get<bool>();
      return j.is_boolean();
    });
    if (auto it = o.find("id"); it != o.end() && it->is_string()) n.id = it->get<std::string>();
  }

  bool Node(const json& o, NodePlan& n) const {
    if (!o.is_object()) {
      Debug::LogError("Template '" + path + "': an object entry is not a JSON object; skipped");
      return false;
    }
    Placement(o, n);
    if (auto it = o.find("template"); it != o.end()) {
      if (!it->is_string()) {
        Debug::LogError("Template '" + path + "': \"template\" must be a resource path");
        return false;
      }
      n.instanceOf = it->get<std::string>();
      if (auto set = o.find("set"); set != o.end() && set->is_array())
        for (const json& s : *set) {
          OverridePlan& p = n.overrides.emplace_back();
          p.context = "Template '" + path + "', override of '" + n.instanceOf + "'";
          if (!s.is_object()) continue;
          if (auto t = s.find("target"); t != s.end() && t->is_string())
            p.target = t->get<std::string>();
          else if (auto typeEntry = s.find("type"); typeEntry != s.end() && typeEntry->is_string())
            p.type = typeEntry->get<std::string>();
          if (auto f = s.find("fields"); f != s.end()) p.fields = &*f;
        }
      return true;
    }
    if (auto comps = o.find("components"); comps != o.end()) {
      if (!comps->is_array()) {
        Debug::LogError("Template '" + path + "': \"components\" of '" + n.name + "' is not a list");
      } else {
        for (const json& c : *comps) {
          if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Debug::LogError("Template '" + path + "': a component of '" + n.name + "' has no \"type\"; skipped");
            continue;
          }
          const std::string type = c["type"].get<std::string>();
          ComponentPlan p;
          if (type != "Transform") {
            p.type = ComponentRegistry::Find(type);
            if (!p.type || !p.type->isComponent) {
              Debug::LogError(Where(n.name) + ": unknown component type '" + type + "'; skipped");
              continue;
            }
          }
          if (auto it = c.find("enabled"); it != c.end() && it->is_boolean()) p.enabled = it->get<bool>() ? 1 : 0;
          if (auto it = c.find("id"); it != c.end() && it->is_string()) p.id = it->get<std::string>();
          if (auto it = c.find("fields"); it != c.end()) p.fields = &*it;
          p.context = Where(n.name) + ", " + type;
          n.components.push_back(std::move(p));
        }
      }
    }
    if (auto children = o.find("children"); children != o.end() && children->is_array())
      for (const json& child : *children)
        if (!Node(child, n.children.emplace_back())) n.children.pop_back();
    return true;
  }
};

}  // namespace

struct TemplateAsset::Doc {
  json root;
  std::vector<NodePlan> roots;
  bool nestable = false;  // has a single "root"
};

TemplateAsset::TemplateAsset() : doc(std::make_unique<Doc>()) {}
// Defined here, where Doc is complete, because destroying a unique_ptr needs the full type.
TemplateAsset::~TemplateAsset() = default;

const TemplateAsset* TemplateAsset::Load(std::string_view path) { return Resources::Load<TemplateAsset>(path); }

std::unique_ptr<TemplateAsset> TemplateAsset::FromText(std::string_view text, std::string_view path) {
  // The last argument turns exceptions off: bad text yields a discarded value, which the next test
  // catches.
  json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object() || (!j.contains("root") && !j.contains("roots"))) {
    Debug::LogError("Template '" + std::string(path) +
                    "' is not a valid template file (expected a JSON object with \"root\" or \"roots\")");
    return nullptr;
  }
  auto t = std::make_unique<TemplateAsset>();
  t->path = std::string(path);
  // The name is the part after the last slash: "ui/menu.template.json" gives "menu.template.json",
  // and a path without a slash is used whole.
  t->name = t->path.substr(t->path.rfind('/') == std::string::npos ? 0 : t->path.rfind('/') + 1);
  Doc& d = *t->doc;
  // The JSON must reach its final place before compiling, because the plans keep pointers to its
  // values.
  d.root = std::move(j);
  const Compiler compiler{t->path};
  std::vector<const json*> entries;
  // "root" goes in ahead of "roots", since nesting takes the front entry.
  if (auto it = d.root.find("root"); it != d.root.end()) {
    entries.push_back(&*it);
    d.nestable = true;
  }
  if (auto it = d.root.find("roots"); it != d.root.end() && it->is_array())
    for (const json& r : *it) entries.push_back(&r);
  for (const json* e : entries)
    if (!compiler.Node(*e, d.roots.emplace_back())) d.roots.pop_back();
  // If nothing compiled there is no front entry to nest, so the flag is dropped.
  d.nestable = d.nestable && !d.roots.empty();
  return t;
}

const nlohmann::json& TemplateAsset::doc_root() const { return doc->root; }

namespace {

// The local ids of one file in a build. Ids view the plans' strings (or `joined`, for "inst/inner" ids), so
// adding one allocates nothing. A repeated id names the last object given it. Fields tend to name a few
// objects over and over (the root): the last answer is tried first, the first few others are looked for
// from the back, and only a file whose fields name many objects pays for sorting its ids.
struct Scope {
  static constexpr int kScansBeforeSort = 8;
  std::vector<std::pair<std::string_view, Object*>> ids;
  std::deque<std::string> joined;
  bool sorted = true;
  int scans = 0;
  std::string_view lastId;
  Object* lastObject = nullptr;

  void Add(std::string_view id, Object* object) {
    ids.emplace_back(id, object);
    sorted = false;
    lastObject = nullptr;
  }
  Object* Find(std::string_view id) {
    if (lastObject && id == lastId) return lastObject;
    const std::pair<std::string_view, Object*>* found = nullptr;
    if (!sorted && scans < kScansBeforeSort) {
      ++scans;
      for (auto it = ids.rbegin(); it != ids.rend() && !found; ++it)
        if (it->first == id) found = &*it;
    } else {
      auto byId = [](const auto& a, const auto& b) { return a.first < b.first; };
      if (!sorted) std::stable_sort(ids.begin(), ids.end(), byId);
      sorted = true;
      auto it = std::upper_bound(ids.begin(), ids.end(), std::pair<std::string_view, Object*>(id, nullptr), byId);
      if (it != ids.begin() && (it - 1)->first == id) found = &*(it - 1);
    }
    if (!found) return nullptr;
    lastId = found->first;
    lastObject = found->second;
    return lastObject;
  }
};

struct PendingFields {
  Component* target;
  const json* fields;
  Scope* scope;
  const std::string* context;
};

// Builds the objects of a plan, inactive; fields are read once every object of the batch exists.
struct Builder {
  World& world;
  // Passed in as a function because Doc is private to TemplateAsset; the lambda in BuildInactive
  // has access to it.
  const NodePlan* (*rootOf)(const TemplateAsset&);  // the nestable root of a template, or nullptr
  std::vector<PendingFields> pending;
  // Held by pointer so that a Scope keeps its address when the list grows; pending entries and the
  // callers up the recursion refer to it.
  std::vector<std::unique_ptr<Scope>> scopes;
  std::vector<std::string_view> chain;  // templates being built, outermost first

  Scope& NewScope() { return *scopes.emplace_back(std::make_unique<Scope>()); }

  // Runs twice for an instance, first with the inner root's plan and then with the instance's own,
  // so the outer values win key by key.
  static void Place(GameObject* go, const NodePlan& n) {
    Transform* t = go->transform();
    if (n.hasName) go->name = n.name;
    if (n.hasTag) go->tag = n.tag;
    if (n.hasLayer) go->layer = n.layer;
    if (n.hasPosition) t->SetLocalPosition(n.position);
    if (n.hasRotation) t->SetLocalEulerAngles(n.euler);
    if (n.hasScale) t->SetLocalScale(n.scale);
  }

  // Returns the new inactive object; active receives its authored flag.
  GameObject* Build(const NodePlan& n, Transform* parent, const std::string& path, Scope& scope, bool& active) {
    if (!n.instanceOf.empty()) return BuildInstance(n, parent, path, scope, active);
    GameObject* go = world.CreateGameObject(n.name, parent, false);
    Place(go, n);
    if (!n.id.empty()) scope.Add(n.id, go);
    for (const ComponentPlan& c : n.components) {
      Component* comp = c.type ? go->AddComponent(*c.type) : go->transform();
      if (!comp) continue;
      if (c.enabled >= 0) comp->SetEnabled(c.enabled == 1);
      if (!c.id.empty()) scope.Add(c.id, comp);
      if (c.fields) pending.push_back({comp, c.fields, &scope, &c.context});
    }
    go->transform()->ReserveChildren(n.children.size());
    for (const NodePlan& child : n.children) {
      bool childActive = true;
      // The parent is inactive while building, so activating the child runs nothing yet.
      if (GameObject* built = Build(child, go->transform(), path, scope, childActive); built && childActive)
        built->SetActive(true);
    }
    active = n.active;
    return go;
  }

  GameObject* BuildInstance(const NodePlan& n, Transform* parent, const std::string& path, Scope& outerScope,
                            bool& active) {
    const std::string& innerPath = n.instanceOf;
    // If A nests B and B nests A, the chain is [A, B] when A comes up again, and the build stops
    // there. Two instances of B side by side are fine, because B is popped after each one.
    if (std::find(chain.begin(), chain.end(), innerPath) != chain.end()) {
      Debug::LogError("Template '" + innerPath + "' includes itself (nested in '" + path + "'); skipped");
      return nullptr;
    }
    const TemplateAsset* inner = TemplateAsset::Load(innerPath);
    if (!inner) {
      Debug::LogError("Template '" + path + "' names the template '" + innerPath + "', which was not found; skipped");
      return nullptr;
    }
    const NodePlan* innerRoot = rootOf(*inner);
    if (!innerRoot) {
      Debug::LogError("Template '" + innerPath + "' has no \"root\" and cannot be nested");
      return nullptr;
    }
    // Each instance gets its own ids, so two copies of one template do not clash.
    Scope& innerScope = NewScope();
    chain.push_back(innerPath);
    bool innerActive = true;
    GameObject* go = Build(*innerRoot, parent, innerPath, innerScope, innerActive);
    chain.pop_back();
    if (!go) return nullptr;
    Place(go, n);
    // Makes inner ids reachable from the outer file: "gun" inside an instance with id "left"
    // becomes "left/gun". Deeper levels chain the same way, as in "left/gun/sight". Without an id
    // on the instance, nothing inside it can be referenced from outside.
    if (!n.id.empty()) {
      outerScope.Add(n.id, go);
      for (auto [innerId, obj] : innerScope.ids)
        outerScope.Add(outerScope.joined.emplace_back(n.id + "/" + std::string(innerId)), obj);
    }
    for (const OverridePlan& s : n.overrides) {
      Component* target = nullptr;
      if (!s.target.empty()) {
        // The cast gives null when the id belongs to a game object or is unknown, which leads to
        // the error below.
        target = dynamic_cast<Component*>(innerScope.Find(s.target));
      } else if (!s.type.empty()) {
        for (const auto& c : go->Components())
          if (c->TypeName() == s.type) {
            target = c.get();
            break;
          }
      }
      // An entry without "fields" ends here too, even if its component was found.
      if (!target || !s.fields) {
        Debug::LogError("Template '" + path + "': an override of '" + innerPath + "' names no component ('" +
                        (s.target.empty() ? s.type : s.target) + "'); skipped");
        continue;
      }
      // Queued after the inner template's own fields, so the override is applied later. It carries
      // the outer scope because its references are written in the outer file.
      pending.push_back({target, s.fields, &outerScope, &s.context});
    }
    // The instance can switch an active template off, but "active": true cannot switch on an inner
    // root authored as inactive.
    active = n.active && innerActive;
    return go;
  }

  // One reader serves the whole queue. Its lookup captures the local scope variable by reference,
  // so scope must be set before each entry is visited.
  void ReadFields() {
    if (pending.empty()) return;
    Scope* scope = nullptr;
    JsonFieldReader reader(*pending.front().fields, std::string(),
                           [&scope](const std::string& id) { return scope->Find(id); });
    for (const PendingFields& p : pending) {
      if (!p.target->IsAlive()) continue;
      scope = p.scope;
      reader.Reset(*p.fields, *p.context);
      p.target->VisitFields(reader);
    }
  }
};

}  // namespace

// The returned list and activeFlags run in parallel. A root that cannot be built, such as a failed
// instance, is added to neither, so the indexes still match.
std::vector<GameObject*> TemplateAsset::BuildInactive(World& world, Transform* parent,
                                                      std::vector<bool>& activeFlags) const {
  std::vector<GameObject*> roots;
  activeFlags.clear();
  auto rootOf = [](const TemplateAsset& t) -> const NodePlan* {
    return t.doc->nestable ? &t.doc->roots.front() : nullptr;
  };
  Builder b{world, rootOf, {}, {}, {}};
  // Starting the chain with this asset's own path also catches a template that nests itself
  // directly.
  b.chain.push_back(path);
  Scope& scope = b.NewScope();
  for (const NodePlan& n : doc->roots) {
    bool active = true;
    if (GameObject* go = b.Build(n, parent, path, scope, active)) {
      roots.push_back(go);
      activeFlags.push_back(active);
    }
  }
  // Runs after the last root, so fields in one root can refer to objects in another.
  b.ReadFields();
  return roots;
}

}  // namespace engine
