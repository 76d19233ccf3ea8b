// Data assets (".asset.json"): the registered type is made and its fields are read.
#include "engine/DataAsset.h"
#include "engine/Resources.h"
#include "fuzz/FuzzTarget.h"

void fuzz::FuzzOne(std::span<const std::uint8_t> data) {
  engine::Resources::DataAssetFromText(AsText(data), "Fuzz/Input");
}
