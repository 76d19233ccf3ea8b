/*
 * Plays the tutorial steps in order. Start either removes a finished tutorial or hides every step
 * and enables the first; each triggered step calls NextStep, which moves the index and enables
 * through ProcessTutorial. Enabling the last step also schedules the finish.
 */
#include "game/Tools/TutoTools.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/World.h"
#include "game/Cam.h"
#include "game/Tools/TutoStepTools.h"
#include "game/Utils/DataManager.h"

namespace game {

static const bool registered = engine::RegisterComponent<TutoTools>("TutoTools");

namespace {
// With no data manager registered the tutorial counts as unfinished and plays.
bool IsTutorialFinished() {
  DataManager* data = QBBehaviour::DATAMANAGER.Get();
  return data && data->IsTutorialFinished();
}
}  // namespace

void TutoTools::VisitFields(engine::FieldVisitor& v) {
  v.Field("steps", steps);
  v.Field("elementsOutsideTutorial", elementsOutsideTutorial);
  v.Field("currentTutorialStep", currentTutorialStep);
}

void TutoTools::Start() {
  if (IsTutorialFinished()) {
    DestroyAllSteps();
    DestroySelf();
    return;
  }
  currentTutorialStep = 0;
  HideAllSteps();
  ProcessTutorial();
}

void TutoTools::ProcessTutorial() {
  if (IsTutorialFinished()) {
    // The enabling below still runs: it brings the camera back at once, and the step's delayed part ends
    // with its destroyed object.
    DestroyAllSteps();
    DestroySelf();
  }
  // The range check covers an empty list and the trigger of the last step, which moves the index
  // to the list's size.
  if (currentTutorialStep >= 0 && currentTutorialStep < static_cast<int>(steps.size()))
    if (TutoStepTools* step = steps[currentTutorialStep].Get()) step->Enable();
}

void TutoTools::NextStep() {
  const int count = static_cast<int>(steps.size());
  ++currentTutorialStep;
  ProcessTutorial();
  // With 3 steps, the move from 1 to 2 enables the last step and goes on to the finish; its own
  // trigger later moves 2 to 3 and returns here.
  if (currentTutorialStep != count - 1) return;
  TutoStepTools* last = steps[count - 1].Get();
  // The wait counts from the enabling of the last step and needs no trigger; an empty last entry
  // makes it 0.
  InvokeCallback(last ? last->timeBeforeHumanCam : 0, [this] {
    if (DataManager* data = DATAMANAGER.Get()) data->SetTutorialFinished();
    if (Cam* cam = CAM.Get()) cam->SwitchToHuman();
    DestroySelf();
  });
}

void TutoTools::DestroyAllSteps() {
  for (const engine::Ref<TutoStepTools>& ref : steps)
    if (TutoStepTools* step = ref.Get()) engine::Destroy(step->gameObject);
}

void TutoTools::HideAllSteps() {
  for (const engine::Ref<TutoStepTools>& ref : steps)
    if (TutoStepTools* step = ref.Get()) step->Disable();
}

void TutoTools::DestroySelf() { engine::Destroy(gameObject); }

}  // namespace game
