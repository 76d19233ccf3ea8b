/*
 * Decides which material a mesh is drawn with and registers the renderer with the scene while
 * enabled. A material comes from the skin's slot, the renderer's own copy, the shared asset or the
 * inline surface, in that order. Loading fields, assigning a shared material or copying from
 * another renderer replaces the own copy, so an old one cannot hide the new choice.
 */
#include "engine/Scene/MeshRenderer.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/ObjectCopier.h"
#include "engine/Scene/SceneRenderer.h"
#include "engine/Scene/SkinnedMeshRenderer.h"

namespace engine {

static const bool registered = RegisterComponent<MeshRenderer>("MeshRenderer");
// A copy draws as the original does now, own material copies included.
static const bool copies = RegisterCopyHook<MeshRenderer>(
    [](MeshRenderer& copy, const MeshRenderer& original) { copy.CopyMaterialsFrom(original); });

Material* MeshRenderer::material() {
  // Copied on first call and kept, so later edits to the shared material do not reach this
  // renderer.
  if (!ownCopy) ownCopy = sharedMaterial()->MakeInstance();
  return ownCopy.get();
}

SkinnedMeshRenderer* MeshRenderer::Skin() const {
  // A negative slot means the renderer is not part of a skin.
  if (slot < 0) return nullptr;
  // The found skin is cached; once that reference is empty, the parents are searched again, but
  // the warning appears only once per renderer.
  if (SkinnedMeshRenderer* s = skin.Get()) return s;
  skin = gameObject ? gameObject->GetComponentInParent<SkinnedMeshRenderer>() : nullptr;
  if (!skin && !warnedNoSkin && gameObject) {
    warnedNoSkin = true;
    Debug::LogWarning("MeshRenderer on '" + gameObject->name + "' draws slot " + std::to_string(slot) +
                      " of a SkinnedMeshRenderer, but neither it nor a parent has one; drawing its own material");
  }
  return skin.Get();
}

const Material& MeshRenderer::DrawnMaterial() const {
  if (const SkinnedMeshRenderer* s = Skin())
    if (const Material* m = s->DrawnMaterial(slot)) return *m;
  return ownCopy ? *ownCopy : sharedAsset ? *sharedAsset : surface;
}

void MeshRenderer::CopyMaterialsFrom(const MeshRenderer& other) {
  // Copying from itself would destroy the own copy before it could be read.
  if (&other == this) return;
  sharedAsset = other.sharedAsset;
  surface.CopyFrom(other.surface);
  ownCopy.reset();
  if (other.ownCopy) {
    // A separate copy, so tinting one renderer leaves the other alone; CopyFrom keeps the name,
    // where MakeInstance would add a second " (Instance)".
    ownCopy = std::make_unique<Material>();
    ownCopy->CopyFrom(*other.ownCopy);
  }
}

void MeshRenderer::SetSharedMaterial(Material* value) {
  sharedAsset = value;
  ownCopy.reset();
}

void MeshRenderer::VisitFields(FieldVisitor& v) {
  // Meshes are stored by name; reading searches the kinds for a match.
  std::string meshName(render::MeshKindName(mesh));
  v.Field("mesh", meshName);
  if (v.IsReading()) {
    bool known = false;
    for (int k = 0; k < render::kMeshKindCount && !known; ++k)
      if (render::MeshKindName(static_cast<render::MeshKind>(k)) == meshName) {
        mesh = static_cast<render::MeshKind>(k);
        known = true;
      }
    if (!known) {
      Debug::LogError("MeshRenderer on '" + (gameObject ? gameObject->name : std::string("?")) + "': unknown mesh '" +
                      meshName + "' (Cube, Sphere, Capsule, Cylinder, Plane or Quad); drawing a Cube");
      mesh = render::MeshKind::Cube;
    }
  }
  v.Field("material", sharedAsset);
  v.Field("color", surface.color);
  v.Field("texture", surface.texture);
  v.Field("transparent", surface.transparent);
  v.Field("slot", slot);
  if (v.IsReading()) {
    // DrawnMaterial prefers the own copy, which would mask the values just read; the skin is
    // looked up afresh on next use.
    ownCopy.reset();
    skin.Reset();
  }
}

void MeshRenderer::OnEnable() {
  if (SceneRenderer* scene = SceneRenderer::Of(*gameObject->world)) scene->Add(this);
}

void MeshRenderer::OnDisable() {
  if (auto* s = gameObject->world->GetSystem<SceneRenderer>()) s->Remove(this);
}

}  // namespace engine
