#pragma once
// Object templates (".template.json") and scenes (".scene.json"): JSON object trees with components and
// their fields. Format:
//   {"root": OBJECT}  or, for scenes, {"roots": [OBJECT, ...]}
//   OBJECT = {"id": "local id", "name": "...", "tag": "...", "layer": 0, "active": true,
//             "position": [x,y,z], "rotation": [ex,ey,ez], "scale": [x,y,z],
//             "components": [{"type": "Registered", "id": "...", "enabled": true, "fields": {...}}],
//             "children": [OBJECT | INSTANCE]}
//   INSTANCE = {"template": "path", "id": ..., "name", "active", "position", "rotation", "scale",
//               "set": [{"target": "inner component id"} or {"type": "Registered"}, "fields": {...}]}
// Field references: {"ref": "local id"} (objects or components of the same file; "inst/inner" reaches into
// a nested instance), {"asset": "path"} or "path" for assets, {"template": "path"} or "path" for templates.
// Bad entries (values of the wrong kind, unknown component types, a template nested in itself) are logged
// with the file and object names and skipped; the rest is built. The structure is checked once, when the
// file loads; fields and nested templates are read at each instantiation.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include <nlohmann/json_fwd.hpp>

#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;

class TemplateAsset final : public Object {
 public:
  TemplateAsset();
  ~TemplateAsset() override;

  // Through Resources; "template" or "scene" files.
  static const TemplateAsset* Load(std::string_view path);
  // Parses a template from text (tools and tests); nullptr after logging when the text is bad.
  static std::unique_ptr<TemplateAsset> FromText(std::string_view text, std::string_view path);

  const std::string& Path() const { return path; }
  // The parsed document (engine-internal).

  // Creates the object trees with their roots inactive and fields read; activeFlags receives each root's
  // authored active flag. The caller activates them as one creation batch.
  std::vector<GameObject*> BuildInactive(World& world, Transform* parent, std::vector<bool>& activeFlags) const;
  // The parsed document.
  const nlohmann::json& doc_root() const;

 private:
  struct Doc;
  std::unique_ptr<Doc> doc;
  std::string path;
};

// A typed template field: the template whose root carries a T.
template <class T>
class Template {
 public:
  Template() = default;
  explicit Template(const TemplateAsset* a) : asset(a), path(a ? a->Path() : std::string()) {}
  static Template FromPath(std::string_view p) {
    Template t(TemplateAsset::Load(p));
    t.path = std::string(p);
    return t;
  }

  const TemplateAsset* asset = nullptr;
  std::string path;

  explicit operator bool() const { return asset != nullptr; }
  bool operator==(const Template& o) const { return asset == o.asset; }
};

}  // namespace engine
