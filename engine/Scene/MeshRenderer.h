#pragma once
// Draws one primitive mesh (MeshKind) at its object's transform with a material. Drawn while active and
// enabled, when a window renders the world.
//
// Template fields: "mesh" ("Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"), "material" (a shared
// Material asset) or, when no asset is named, the renderer's own surface: "color", "texture", "transparent";
// "slot": a material slot of the SkinnedMeshRenderer on this object or its nearest parent that has one
// (-1, the default: none).
//
// Materials: sharedMaterial() is the asset (or the renderer's own surface) that may be shared; material()
// copies it into this renderer on first use and returns the copy, so changing it changes this renderer only.
// A piece bound to a slot is drawn with that slot's material instead; its own material is drawn again when
// the slot is out of range or empty, or when no SkinnedMeshRenderer is found (logged once).
#include <memory>

#include "engine/Component.h"
#include "engine/Render/MeshKind.h"
#include "engine/Scene/Material.h"

namespace engine {

class SceneRenderer;
class SkinnedMeshRenderer;

class MeshRenderer final : public Component {
 public:
  render::MeshKind mesh = render::MeshKind::Cube;
  int slot = -1;  // material slot of the SkinnedMeshRenderer above; -1: this renderer's own material

  // This renderer's own material (copied from the shared one the first time); never nullptr.
  Material* material();
  // The material drawn when no own copy exists (changing it changes every renderer that shares it);
  // never nullptr.
  Material* sharedMaterial() { return sharedAsset ? sharedAsset : &surface; }
  // Replaces the shared material (nullptr: back to the renderer's own surface) and drops the own copy.
  void SetSharedMaterial(Material* value);
  // What is drawn this frame: the bound slot's material, else the own copy when there is one, else the
  // shared material.
  const Material& DrawnMaterial() const;
  bool HasOwnMaterial() const { return ownCopy != nullptr; }
  // The SkinnedMeshRenderer whose slot this piece draws; nullptr when slot is -1 or none is found.
  SkinnedMeshRenderer* Skin() const;
  // Gives this renderer other's materials as they are drawn now: the same shared one and a copy of other's
  // own copy (object copies).
  void CopyMaterialsFrom(const MeshRenderer& other);

  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class SceneRenderer;
  Material* sharedAsset = nullptr;  // owned by Resources
  Material surface;                 // the inline fields: shared material when no asset is named
  std::unique_ptr<Material> ownCopy;
  mutable Ref<SkinnedMeshRenderer> skin;  // found on first need, looked up again once gone
  mutable bool warnedNoSkin = false;
  int listIndex = -1;               // place in SceneRenderer's list while enabled
};

}  // namespace engine
