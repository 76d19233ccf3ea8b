#pragma once
// What the production chain reaches outside itself, in one place: the running game's sound manager and
// effects registry, and the template tables it reads through RESOURCESMANAGER (the creature released for a
// set of plugged ingredients, the fluid colours, the coin flown to a pay pad, the money text) and the fetus
// templates of the laboratory.
//
// The creature hook replaces the table when set (tests); unset, the creature comes from
// ResourcesManager::GetCreature. The fetuses are the laboratory's (GAME->currentMapManager->laboratory).
// Without a resources manager or a laboratory every table answers none.
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/TemplateAsset.h"
#include "game/Utils/DnaType.h"
#include "game/Utils/FacultyType.h"

namespace fennick {
class SoundManager;
}

namespace game {

class FxTools;

class LabLinks {
 public:
  using CreatureTable =
      std::function<const engine::TemplateAsset*(const std::vector<FacultyType>&, const std::vector<DnaType>&)>;

  static CreatureTable creatureTable;  // the creature template for the plugged ingredients, or none

  // The creature template for these ingredients; none when the table has none or is not wired.
  static const engine::TemplateAsset* Creature(const std::vector<FacultyType>& faculties,
                                               const std::vector<DnaType>& dnas);
  // The laboratory's fetusDinoPref or fetusHumanPref; none without a laboratory.
  static const engine::TemplateAsset* Fetus(bool dino);
  static const engine::TemplateAsset* MoneyToGive();  // the coin flown to a pay pad
  static const engine::TemplateAsset* FloatingTextMoney();

  // The running game's sound manager and effects registry; nullptr when there is none.
  static fennick::SoundManager* Sound();
  static FxTools* Fx();
  // The effect "Poof" at position, identity rotation, size 1 (nothing without an effects registry).
  static void Poof(const engine::Vector3& position);

  // Fluid colours (ResourcesManager's); transparent black without a resources manager.
  static engine::Color FacultyColor(FacultyType facultyType);
  static engine::Color DnaColor(DnaType dnaType);
};

}  // namespace game
