#include "engine/Animation/AnimatorController.h"

#include "engine/ComponentRegistry.h"

namespace engine {

static const bool registered = RegisterDataAsset<AnimatorController>("AnimatorController");

int AnimatorController::FindState(const std::string& stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

void AnimatorController::VisitFields(FieldVisitor& f) {
  f.Field("parameters", parameters);
  f.Field("states", states);
  f.Field("defaultState", defaultState);
  f.Field("transitions", transitions);
}

}  // namespace engine
