#pragma once
// The gauge widget of one skill type, copied under a creature's skills container: a slider from 0 to 100
// and its fill image.
#include "engine/UI/Image.h"
#include "engine/UI/Slider.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class Skill : public QBBehaviour {
 public:
  engine::Ref<engine::ui::Slider> sSlideProgression;  // the gauge
  engine::Ref<engine::ui::Image> iFill;               // the gauge's fill

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
