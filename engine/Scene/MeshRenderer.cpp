#include "engine/Scene/MeshRenderer.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Scene/SceneRenderer.h"

namespace engine {

static const bool registered = RegisterComponent<MeshRenderer>("MeshRenderer");

Material* MeshRenderer::material() {
  if (!ownCopy) {
    ownCopy = std::make_unique<Material>();
    ownCopy->CopyFrom(*sharedMaterial());
    ownCopy->name = sharedMaterial()->name + " (Instance)";
  }
  return ownCopy.get();
}

void MeshRenderer::SetSharedMaterial(Material* value) {
  sharedAsset = value;
  ownCopy.reset();
}

void MeshRenderer::VisitFields(FieldVisitor& v) {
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
  if (v.IsReading()) ownCopy.reset();
}

void MeshRenderer::OnEnable() {
  if (SceneRenderer* scene = SceneRenderer::Of(*gameObject->world)) scene->Add(this);
}

void MeshRenderer::OnDisable() {
  if (auto* s = gameObject->world->GetSystem<SceneRenderer>()) s->Remove(this);
}

}  // namespace engine
