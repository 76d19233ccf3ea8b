#pragma once
// One screen of an Ovitron, beside its socket: the growth percent on a slider, the arriving ingredient's
// colour on the fill, and the logo of the plugged faculty or DNA kind.
#include "engine/GameObject.h"
#include "game/Utils/DnaType.h"
#include "game/Utils/FacultyType.h"
#include "game/Utils/QBBehaviour.h"

namespace engine::ui {
class Slider;
}

namespace game {

class OvitronScreen : public QBBehaviour {
 public:
  engine::Ref<engine::ui::Slider> sSlideProgression;  // growth percent, 0 to 100
  engine::Ref<engine::GameObject> iFill;  // its UI image or mesh takes the arriving ingredient's colour
  FacultyType facultyType = FacultyType::Placebo;
  DnaType dnaType = DnaType::Placebo;
  engine::Ref<engine::GameObject> forceFacultyTypeLogo, speedFacultyTypeLogo, lifeFacultyTypeLogo,
      moneyFacultyTypeLogo, dinoDnaTypeLogo, monsterDnaTypeLogo;

  void HidefacultyTypeLogo();
  // Hides every logo, then shows the one of facultyType (or, for a faculty Placebo, of dnaType).
  void SetfacultyTypeLogo();
  // Slider to 0, logos hidden.
  void Clean();
  void UpdateFetusLoad(float value);
  void UpdateConnectLoad(float value);
  void UpdateVisual(FacultyType faculty, DnaType dna);
  void SetLoadColor(const engine::Color& color);
  // The colour shown on the fill (transparent black without one).
  engine::Color FillColor() const;

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;
};

}  // namespace game
