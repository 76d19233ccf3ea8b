#include "game/Laboratory/LabLinks.h"

#include "fennick/QBManager.h"
#include "game/Game.h"
#include "game/Tools/ColorTools.h"
#include "game/Tools/FxTools.h"

namespace game {

LabLinks::CreatureTable LabLinks::creatureTable;
LabLinks::FetusTable LabLinks::fetusTable;

const engine::TemplateAsset* LabLinks::Creature(const std::vector<FacultyType>& faculties,
                                                const std::vector<DnaType>& dnas) {
  return creatureTable ? creatureTable(faculties, dnas) : nullptr;
}

const engine::TemplateAsset* LabLinks::Fetus(bool dino) {
  if (fetusTable) return fetusTable(dino);
  return engine::TemplateAsset::Load(dino ? "Laboratory/FetusDino" : "Laboratory/FetusHuman");
}

const engine::TemplateAsset* LabLinks::MoneyToGive() { return engine::TemplateAsset::Load("Laboratory/MoneyToGive"); }

const engine::TemplateAsset* LabLinks::FloatingTextMoney() {
  return engine::TemplateAsset::Load("Laboratory/FloatingTextMoney");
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
  if (FxTools* fx = Fx()) fx->PlayNGetVfx("Poof", position, engine::Quaternion(1, 0, 0, 0), 1);
}

namespace {
const ColorTools* Palette() {
  Game* g = QBBehaviour::GAME.Get();
  return g ? g->colorTool.Get() : nullptr;
}
}  // namespace

engine::Color LabLinks::FacultyColor(FacultyType facultyType) {
  const ColorTools* c = Palette();
  if (!c) return engine::Color::Clear();
  switch (facultyType) {
    case FacultyType::Force: return c->blue;
    case FacultyType::Speed: return c->green;
    case FacultyType::Life: return c->red;
    default: return c->grey;
  }
}

engine::Color LabLinks::DnaColor(DnaType dnaType) {
  const ColorTools* c = Palette();
  if (!c) return engine::Color::Clear();
  switch (dnaType) {
    case DnaType::Dino: return c->brown;
    case DnaType::Animal: return c->pink;
    case DnaType::Monster: return c->purpule;
    default: return c->grey;
  }
}

}  // namespace game
