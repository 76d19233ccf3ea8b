#pragma once
// Marks an object whose subtree the navigation mesh leaves out: a door that slides open and shut, a
// barrier that keeps only the player out. The floor below it is baked as if it were not there.
#include "engine/Component.h"

namespace engine {

class NavMeshModifier final : public Component {
 public:
  bool ignoreFromBuild = true;  // false bakes the subtree as usual

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
