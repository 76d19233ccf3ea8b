// Templates and scenes: the file is parsed and checked, then built into a world (inactive, so no
// component runs) to read every component's fields, and destroyed again.
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/TemplateAsset.h"
#include "engine/World.h"
#include "fuzz/FuzzTarget.h"

void fuzz::FuzzOne(std::span<const std::uint8_t> data) {
  static engine::World world;
  std::unique_ptr<engine::TemplateAsset> asset = engine::TemplateAsset::FromText(AsText(data), "Fuzz/Input");
  if (!asset) return;
  std::vector<bool> activeFlags;
  for (engine::GameObject* root : asset->BuildInactive(world, nullptr, activeFlags)) world.DestroyImmediate(root);
  world.Step(0);  // frees the destroyed objects, so each input ends with the memory it started with
}
