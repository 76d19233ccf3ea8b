/*
 * Looks up every link afresh on each call, starting from the static references of QBBehaviour, so
 * no result is cached here and a replaced game or table is picked up at once. A break along a
 * chain gives a null pointer or a clear colour instead of a crash.
 */
#include "game/Laboratory/LabLinks.h"

#include "fennick/QBManager.h"
#include "game/Game.h"
#include "game/Laboratory/Laboratory.h"
#include "game/Map/MapManager.h"
#include "game/PNJ/Creature.h"
#include "game/Tools/FxTools.h"
#include "game/Utils/ResourcesManager.h"

namespace game {

LabLinks::CreatureTable LabLinks::creatureTable;

namespace {
ResourcesManager* Tables() { return QBBehaviour::RESOURCESMANAGER.Get(); }
}  // namespace

const engine::TemplateAsset* LabLinks::Creature(const std::vector<FacultyType>& faculties,
                                                const std::vector<DnaType>& dnas) {
  // A set hook has the final word: even a null answer from it does not fall through to the
  // resources manager.
  if (creatureTable) return creatureTable(faculties, dnas);
  ResourcesManager* tables = Tables();
  return tables ? tables->GetCreature(faculties, dnas).asset : nullptr;
}

const engine::TemplateAsset* LabLinks::Fetus(bool dino) {
  // Each step of the chain from game to map manager to laboratory may be empty, so each is tested
  // before the next is read.
  Game* g = QBBehaviour::GAME.Get();
  MapManager* maps = g ? g->currentMapManager.Get() : nullptr;
  const Laboratory* lab = maps ? maps->laboratory.Get() : nullptr;
  if (!lab) return nullptr;
  return (dino ? lab->fetusDinoPref : lab->fetusHumanPref).asset;
}

const engine::TemplateAsset* LabLinks::MoneyToGive() {
  ResourcesManager* tables = Tables();
  return tables ? tables->moneyToGivePref.asset : nullptr;
}

const engine::TemplateAsset* LabLinks::FloatingTextMoney() {
  ResourcesManager* tables = Tables();
  return tables ? tables->floatingTextMoneyPref.asset : nullptr;
}

fennick::SoundManager* LabLinks::Sound() {
  fennick::QBManager* root = QBBehaviour::QBMANAGER.Get();
  return root ? root->soundManager() : nullptr;
}

FxTools* LabLinks::Fx() {
  Game* g = QBBehaviour::GAME.Get();
  return g ? g->fxTool.Get() : nullptr;
}

void LabLinks::Poof(const engine::Vector3& position) {
  // The quaternion takes its scalar part first, so 1, 0, 0, 0 means no rotation.
  if (FxTools* fx = Fx()) fx->PlayNGetVfx("Poof", position, engine::Quaternion(1, 0, 0, 0), 1);
}

engine::Color LabLinks::FacultyColor(FacultyType facultyType) {
  ResourcesManager* tables = Tables();
  return tables ? tables->GetFacultyTypeColor(facultyType) : engine::Color::Clear();
}

engine::Color LabLinks::DnaColor(DnaType dnaType) {
  ResourcesManager* tables = Tables();
  return tables ? tables->GetDnaTypeColor(dnaType) : engine::Color::Clear();
}

}  // namespace game
