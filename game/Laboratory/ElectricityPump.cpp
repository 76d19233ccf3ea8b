/*
 * Starts a quiet loop in Start and changes it whenever the tool raises one of its two events.
 * Without a tool the quiet loop still plays, and without a sound manager nothing does.
 */
#include "game/Laboratory/ElectricityPump.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "fennick/QBManager.h"
#include "fennick/Sound/SoundManager.h"
#include "game/Laboratory/LabLinks.h"
#include "game/Laboratory/PumpTool.h"

namespace game {

static const bool registered = engine::RegisterComponent<ElectricityPump>("ElectricityPump");

namespace {
const char* const kLoop = "ElectricityZapLoop";
}

void ElectricityPump::VisitFields(engine::FieldVisitor& v) { v.Field("pumpTool", pumpTool); }

// The instance id keeps the loops of different pumps apart under the same effect name.
std::string ElectricityPump::LoopKey() const { return std::to_string(GetInstanceID()); }

void ElectricityPump::Play(float volume, float pitch, float maxDistance) {
  if (fennick::SoundManager* s = LabLinks::Sound())
    s->PlayEffect(kLoop, volume, pitch, transform, maxDistance, true, LoopKey(), 0.03f);
}

void ElectricityPump::Start() {
  if (PumpTool* tool = pumpTool.Get()) {
    _pumping = tool->pumpingAction.Connect([this] { Play(0.1f, 1.0f, 50.0f); });
    _stopping = tool->stopPumping.Connect([this] {
      // The paused name joins the effect name and the key: "ElectricityZapLoop42" for instance id
      // 42.
      if (fennick::SoundManager* s = LabLinks::Sound()) s->PauseEffect(kLoop + LoopKey());
      Play(0.01f, 0.5f, 50.0f);
    });
  }
  Play(0.01f, 0.5f, 25.0f);
}

}  // namespace game
