#pragma once
// The tutorial: an ordered list of marked places (TutoStepTools) that the player walks into or out of, one
// at a time. It lives in the level map, so every map rebuild starts it again from step 0 while the stored
// flag "TUTORIAL" is false. Once the last step has been enabled, the tutorial ends after that step's camera
// time: the flag is stored, the camera returns to the player and the tutorial's object is destroyed.
// A tutorial found finished on its first frame removes itself and its steps at once.
#include <vector>

#include "engine/GameObject.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class TutoStepTools;

class TutoTools : public QBBehaviour {
 public:
  std::vector<engine::Ref<TutoStepTools>> steps;  // in playing order
  std::vector<engine::Ref<engine::GameObject>> elementsOutsideTutorial;  // not read
  int currentTutorialStep = 0;  // index of the step enabled last

  // A step was triggered: the next one is enabled; enabling the last one starts the finish.
  void NextStep();
  // Enables the current step (nothing past the end); a finished tutorial first removes itself.
  void ProcessTutorial();
  void DestroyAllSteps();
  void HideAllSteps();

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;

 private:
  void DestroySelf();
};

}  // namespace game
