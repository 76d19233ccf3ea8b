#pragma once
// Materials of the fighter models: the colours their pieces were drawn with become Material assets, one
// per colour, under Fighters/Materials/<fighter>/, and the pieces draw them through material slots.
#include <string>

#include "tools/fightergen/FighterJson.h"

namespace fightergen {

enum class SkinStyle {
  Model,  // one SkinnedMeshRenderer on the model root (id "skin"), a slot per colour; slot 0 is the torso's
  Parts,  // every piece carries a SkinnedMeshRenderer of its own with one slot (parts that leave their bones)
};

// Rewrites the pieces under visual and writes their materials; returns the path of slot 0's material for
// SkinStyle::Model ("" for Parts).
std::string SkinModel(J& visual, const std::string& fighter, const fs::path& out, SkinStyle style);

// The frozen skin of the enemies, shared by all.
inline const std::string kFrozenMaterial = "Fighters/Materials/Frozen";
void WriteSharedMaterials(const fs::path& out);

}  // namespace fightergen
