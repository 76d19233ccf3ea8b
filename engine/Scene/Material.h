#pragma once
// Surface of a mesh: colour, optional texture, transparency. A data asset (".asset.json", type "Material"),
// shared by every renderer that names it; MeshRenderer::material() gives a renderer its own copy.
//   {"type": "Material", "fields": {"color": "#RRGGBB[AA]", "texture": "Textures/Floor", "transparent": false}}
#include <memory>
#include <string>

#include "engine/DataAsset.h"
#include "engine/Math.h"

namespace engine {

class Material final : public DataAsset {
 public:
  Color color = Color::White();  // multiplied with the texture; alpha used only when transparent
  std::string texture;           // resource path of a picture (".png" or ".jpg"); "" for plain colour
  bool transparent = false;      // blended after opaque meshes, back to front

  void VisitFields(FieldVisitor& v) override;
  // Takes every property of other (the name too).
  void CopyFrom(const Material& other);
  // A renderer's own copy of this material, named "<name> (Instance)".
  std::unique_ptr<Material> MakeInstance() const;
};

}  // namespace engine
