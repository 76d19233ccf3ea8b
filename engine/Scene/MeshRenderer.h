#pragma once
// Draws one primitive mesh (MeshKind) at its object's transform with a material. Drawn while active and
// enabled, when a window renders the world.
//
// Template fields: "mesh" ("Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"), "material" (a shared
// Material asset) or, when no asset is named, the renderer's own surface: "color", "texture", "transparent".
//
// Materials: sharedMaterial() is the asset (or the renderer's own surface) that may be shared; material()
// copies it into this renderer on first use and returns the copy, so changing it changes this renderer only.
#include <memory>

#include "engine/Component.h"
#include "engine/Render/MeshKind.h"
#include "engine/Scene/Material.h"

namespace engine {

class SceneRenderer;

class MeshRenderer final : public Component {
 public:
  render::MeshKind mesh = render::MeshKind::Cube;

  // This renderer's own material (copied from the shared one the first time); never nullptr.
  Material* material();
  // The material drawn when no own copy exists (changing it changes every renderer that shares it);
  // never nullptr.
  Material* sharedMaterial() { return sharedAsset ? sharedAsset : &surface; }
  // Replaces the shared material (nullptr: back to the renderer's own surface) and drops the own copy.
  void SetSharedMaterial(Material* value);
  // What is drawn this frame: the own copy when there is one, else the shared material.
  const Material& DrawnMaterial() const { return ownCopy ? *ownCopy : sharedAsset ? *sharedAsset : surface; }
  bool HasOwnMaterial() const { return ownCopy != nullptr; }

  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class SceneRenderer;
  Material* sharedAsset = nullptr;  // owned by Resources
  Material surface;                 // the inline fields: shared material when no asset is named
  std::unique_ptr<Material> ownCopy;
  int listIndex = -1;               // place in SceneRenderer's list while enabled
};

}  // namespace engine
