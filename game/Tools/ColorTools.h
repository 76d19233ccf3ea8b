#pragma once
// The palette of named colours for faculties and DNA kinds, read through GAME->colorTool. On its first
// frame each colour is parsed from its fixed HTML text, overwriting whatever the scene stored; before that
// every colour is transparent black.
#include <string>

#include "engine/Math.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class ColorTools : public QBBehaviour {
 public:
  engine::Color purpule = engine::Color::Clear();  // Monster DNA
  engine::Color pink = engine::Color::Clear();     // Animal DNA
  engine::Color green = engine::Color::Clear();    // Speed faculty
  engine::Color blue = engine::Color::Clear();     // Force faculty
  engine::Color grey = engine::Color::Clear();     // any other faculty or DNA kind
  engine::Color red = engine::Color::Clear();      // Life faculty
  engine::Color brown = engine::Color::Clear();    // Dino DNA

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;

 private:
  std::string _sPurpuleColor = "#A56AFA";
  std::string _sPinkColor = "#da70d6";
  std::string _sGreenColor = "#50c878";
  std::string _sBlueColor = "#00BAFF";
  std::string _sGreyColor = "#6f7381";
  std::string _sRedColor = "#FF1200";
  std::string _sBrownColor = "#FFBE7A";
};

}  // namespace game
