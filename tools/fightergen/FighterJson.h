#pragma once
// JSON helpers of fightergen: object nodes, primitive shapes, components, file writing.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace fightergen {

namespace fs = std::filesystem;
using J = nlohmann::ordered_json;

struct V3 {
  double x = 0, y = 0, z = 0;
};
constexpr V3 kOne{1, 1, 1};

inline J Vec(V3 v) { return J::array({v.x, v.y, v.z}); }

// An object; position, rotation (Euler degrees) and scale are written only when not the defaults.
inline J Node(std::string_view name, V3 position = {}, V3 rotation = {}, V3 scale = kOne) {
  J o;
  o["name"] = name;
  if (position.x != 0 || position.y != 0 || position.z != 0) o["position"] = Vec(position);
  if (rotation.x != 0 || rotation.y != 0 || rotation.z != 0) o["rotation"] = Vec(rotation);
  if (scale.x != 1 || scale.y != 1 || scale.z != 1) o["scale"] = Vec(scale);
  return o;
}

// An object drawing one primitive. A colour with an alpha ("#RRGGBBAA") is drawn transparent.
inline J Shape(std::string_view name, std::string_view mesh, std::string_view color, V3 position, V3 scale,
               V3 rotation = {}) {
  J o = Node(name, position, rotation, scale);
  J fields;
  fields["mesh"] = mesh;
  fields["color"] = color;
  if (color.size() == 9) fields["transparent"] = true;
  o["components"] = J::array({J{{"type", "MeshRenderer"}, {"fields", fields}}});
  return o;
}

inline J& Add(J& parent, J child) {
  parent["children"].push_back(std::move(child));
  return parent["children"].back();
}

inline J Component(std::string_view type, J fields) {
  J c;
  c["type"] = type;
  if (!fields.is_null()) c["fields"] = std::move(fields);
  return c;
}

inline void Write(const fs::path& file, const J& doc) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << doc.dump(1) << "\n";
  std::printf("%s\n", file.string().c_str());
}

}  // namespace fightergen
