/*
 * Turns the colours held by a fighter model's mesh renderers into Material assets and points the
 * renderers at them by slot number. SkinModel first walks the tree for coloured pieces, then gives
 * each distinct colour text a slot and an asset, and finally rewrites the pieces through the node
 * pointers gathered in the first step. Those pointers need the tree to keep its shape until the
 * end, so the later passes edit components but add or move no nodes.
 */
#include "tools/fightergen/FighterSkin.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace fightergen {

namespace {

struct Piece {
  J* node;
  std::string name;  // a piece called "Mesh" goes by its bone's name; "EyeL" and "EyeR" by "Eye"
  std::string color;
};

std::string MaterialName(std::string name) {
  const bool paired = name.size() > 2 && (name.back() == 'L' || name.back() == 'R');
  // The lowercase test spares names that are capitals to the end: "EyeL" becomes "Eye", while
  // "HUDL" would stay whole.
  if (paired && std::islower(static_cast<unsigned char>(name[name.size() - 2]))) name.pop_back();
  return name;
}

void Collect(J& node, const std::string& parentName, std::vector<Piece>& out) {
  const std::string name = node.value("name", "");
  if (node.contains("components"))
    for (J& c : node["components"])
      if (c.value("type", "") == "MeshRenderer" && c.contains("fields") && c["fields"].contains("color"))
        out.push_back({&node, MaterialName(name == "Mesh" ? parentName : name),
                       c["fields"]["color"].get<std::string>()});
  if (node.contains("children"))
    for (J& child : node["children"]) Collect(child, name, out);
}

J& RendererOf(J& node) {
  for (J& c : node["components"])
    if (c.value("type", "") == "MeshRenderer") return c;
  return node["components"].front();
}

J MaterialJson(const std::string& color) {
  J fields{{"color", color}};
  // Nine characters mean '#' and eight digits, as in "#FF8C0066"; a six-digit colour gets no
  // transparent field.
  if (color.size() == 9) fields["transparent"] = true;
  return J{{"type", "Material"}, {"fields", fields}};
}

}  // namespace

std::string SkinModel(J& visual, const std::string& fighter, const fs::path& out, SkinStyle style) {
  std::vector<Piece> pieces;
  Collect(visual, "", pieces);
  // One material per colour, named after the first piece drawn in it; the torso's colour first.
  std::vector<std::string> colors, paths;
  auto torso = std::find_if(pieces.begin(), pieces.end(), [](const Piece& p) { return p.name == "Torso"; });
  if (torso != pieces.end()) std::rotate(pieces.begin(), torso, torso + 1);
  const std::string folder = "Fighters/Materials/" + fighter;
  for (const Piece& p : pieces) {
    if (std::find(colors.begin(), colors.end(), p.color) != colors.end()) continue;
    std::string name = p.name;
    // A second colour on pieces called "Leg" is filed as "Leg2", a third as "Leg3".
    for (int n = 2; std::find(paths.begin(), paths.end(), folder + "/" + name) != paths.end(); ++n)
      name = p.name + std::to_string(n);
    colors.push_back(p.color);
    paths.push_back(folder + "/" + name);
    Write(out / (paths.back() + ".asset.json"), MaterialJson(p.color));
  }
  for (Piece& p : pieces) {
    const size_t slot = static_cast<size_t>(std::find(colors.begin(), colors.end(), p.color) - colors.begin());
    J& fields = RendererOf(*p.node)["fields"];
    fields.erase("color");
    fields.erase("transparent");
    if (style == SkinStyle::Model) {
      fields["slot"] = slot;
    } else {
      fields["slot"] = 0;
      // The insert below shifts the array's elements, so fields, which refers into it, must be
      // finished with by now.
      J& components = (*p.node)["components"];
      components.insert(components.begin(),
                        Component("SkinnedMeshRenderer", J{{"materials", J::array({paths[slot]})}}));
    }
  }
  if (style == SkinStyle::Parts || paths.empty()) return "";
  J skin = Component("SkinnedMeshRenderer", J{{"materials", paths}});
  skin["id"] = "skin";
  visual["components"].push_back(std::move(skin));
  return paths.front();
}

void WriteSharedMaterials(const fs::path& out) {
  Write(out / (kFrozenMaterial + ".asset.json"), MaterialJson("#A8E6FF"));
}

}  // namespace fightergen
