#pragma once
// A breakable prop that level data may carry: a hit breaks it, dropping 6 to 14 wood pieces at its place,
// playing the break effect (rotated -90 degrees about x) and destroying its object.
#include "engine/TemplateAsset.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class Minable : public QBBehaviour {
 public:
  static constexpr int kMinDrop = 6;   // wood pieces
  static constexpr int kMaxDrop = 14;  // wood pieces, inclusive

  engine::Template<engine::GameObject> woodPref;     // a dropped wood piece
  engine::Template<engine::GameObject> breakFxPref;  // the break effect

  void Hit();
  void Kill();
  void Drop();

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  bool _broken = false;  // Kill acts once: Destroy only takes effect at the end of the frame
};

}  // namespace game
