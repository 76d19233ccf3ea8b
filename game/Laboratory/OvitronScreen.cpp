/*
 * Shows the state of one socket through a slider, a coloured fill and a set of logo objects. The
 * owning machine writes facultyType and dnaType and then calls SetfacultyTypeLogo, which turns
 * those two values into at most one visible logo. Clean empties the display but keeps the two
 * values and the fill colour.
 */
#include "game/Laboratory/OvitronScreen.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/Scene/MeshRenderer.h"
#include "engine/UI/Image.h"
#include "engine/UI/Slider.h"

namespace game {

static const bool registered = engine::RegisterComponent<OvitronScreen>("OvitronScreen");

void OvitronScreen::VisitFields(engine::FieldVisitor& v) {
  v.Field("sSlideProgression", sSlideProgression);
  v.Field("iFill", iFill);
  v.Field("facultyType", facultyType);
  v.Field("forceFacultyTypeLogo", forceFacultyTypeLogo);
  v.Field("speedFacultyTypeLogo", speedFacultyTypeLogo);
  v.Field("lifeFacultyTypeLogo", lifeFacultyTypeLogo);
  v.Field("moneyFacultyTypeLogo", moneyFacultyTypeLogo);
  v.Field("dnaType", dnaType);
  v.Field("dinoDnaTypeLogo", dinoDnaTypeLogo);
  v.Field("monsterDnaTypeLogo", monsterDnaTypeLogo);
}

// Hides the logos whatever facultyType and dnaType were loaded with; they appear once
// SetfacultyTypeLogo runs.
void OvitronScreen::Start() { HidefacultyTypeLogo(); }

void OvitronScreen::HidefacultyTypeLogo() {
  for (auto* logo : {&forceFacultyTypeLogo, &speedFacultyTypeLogo, &lifeFacultyTypeLogo, &moneyFacultyTypeLogo,
                     &dinoDnaTypeLogo, &monsterDnaTypeLogo})
    if (engine::GameObject* o = logo->Get()) o->SetActive(false);
}

void OvitronScreen::SetfacultyTypeLogo() {
  // Hiding first guarantees that the logo of an earlier ingredient does not stay beside the new
  // one.
  HidefacultyTypeLogo();
  engine::Ref<engine::GameObject>* shown = nullptr;
  switch (facultyType) {
    case FacultyType::Force: shown = &forceFacultyTypeLogo; break;
    case FacultyType::Speed: shown = &speedFacultyTypeLogo; break;
    case FacultyType::Life: shown = &lifeFacultyTypeLogo; break;
    case FacultyType::Money: shown = &moneyFacultyTypeLogo; break;
    // DNA counts only when there is no faculty: Placebo with Dino shows the dino logo, while Force
    // with Dino shows the force logo.
    case FacultyType::Placebo:
      if (dnaType == DnaType::Monster) shown = &monsterDnaTypeLogo;
      if (dnaType == DnaType::Dino) shown = &dinoDnaTypeLogo;
      break;
    // Fire, Water and Leaf end here and leave the screen without a logo.
    default: break;
  }
  if (shown)
    if (engine::GameObject* o = shown->Get()) o->SetActive(true);
}

void OvitronScreen::Clean() {
  UpdateFetusLoad(0);
  HidefacultyTypeLogo();
}

void OvitronScreen::UpdateFetusLoad(float value) {
  if (engine::ui::Slider* s = sSlideProgression.Get()) s->SetValue(value);
}

// Shares the slider with the growth percentage, so whichever call comes last is what shows.
void OvitronScreen::UpdateConnectLoad(float value) { UpdateFetusLoad(value); }

void OvitronScreen::UpdateVisual(FacultyType faculty, DnaType dna) {
  facultyType = faculty;
  dnaType = dna;
  SetfacultyTypeLogo();
}

void OvitronScreen::SetLoadColor(const engine::Color& color) {
  engine::GameObject* fill = iFill.Get();
  if (!fill) return;
  if (auto* image = fill->GetComponent<engine::ui::Image>()) image->color = color;
  if (auto* mesh = fill->GetComponent<engine::MeshRenderer>()) mesh->material()->color = color;
}

engine::Color OvitronScreen::FillColor() const {
  engine::GameObject* fill = iFill.Get();
  if (!fill) return engine::Color::Clear();
  // The image is asked before the mesh; SetLoadColor colours both when the fill has both.
  if (auto* image = fill->GetComponent<engine::ui::Image>()) return image->color;
  if (auto* mesh = fill->GetComponent<engine::MeshRenderer>()) return mesh->DrawnMaterial().color;
  return engine::Color::Clear();
}

}  // namespace game
