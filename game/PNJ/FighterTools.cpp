/*
 * Shared helpers for fighters: a liveness test, sounds, effects, the hit punch and the life
 * display. They keep no state and work on what the caller passes in.
 */
#include "game/PNJ/FighterTools.h"

#include "engine/Random.h"
#include "engine/Tween/Tween.h"
#include "fennick/QBManager.h"
#include "fennick/Sound/SoundManager.h"
#include "game/Laboratory/LabLinks.h"
#include "game/Tools/FxTools.h"

namespace game {

bool FighterTools::IsLive(const engine::Component* fighter) {
  // IsAlive is tested before gameObject is followed. Both queues matter, since either the
  // component alone or its whole object may be about to go.
  return fighter && fighter->IsAlive() && !fighter->IsDestroyQueued() && !fighter->gameObject->IsDestroyQueued();
}

void FighterTools::PlaySound(const engine::Component& owner, const std::string& name, float volume, float pitchMin,
                             float pitchMax) {
  // The pitch is drawn even when there is no sound manager to play it.
  const float pitch = engine::Random::Range(pitchMin, pitchMax);
  if (fennick::SoundManager* sound = LabLinks::Sound())
    sound->PlayEffect(name, volume, pitch, owner.transform, 25.0f, false, std::to_string(owner.gameObject->GetInstanceID()),
                      0.03f);
}

void FighterTools::PlayKick(const engine::Component& owner) {
  const char* clip = engine::Random::Range(0, 2) == 0 ? "Kick1" : "Kick2";
  PlaySound(owner, clip, 0.2f, 0.7f, 1.0f);
}

void FighterTools::PlayFx(std::string_view name, const engine::Vector3& position, float size) {
  if (FxTools* fx = LabLinks::Fx()) fx->PlayNGetVfx(name, position, engine::Quaternion(1, 0, 0, 0), size);
}

void FighterTools::PunchVisual(engine::GameObject* visual) {
  if (!visual) return;
  engine::Transform* t = visual->transform();
  // Rewinding first returns the model to its resting scale, from which the next line takes its
  // tenth.
  engine::Tween::Rewind(t);
  engine::Tween::PunchScale(t, -0.1f * t->localScale(), 0.3f, 1, 1);
}

void FighterTools::ShowLife(engine::ui::Slider* bar, engine::ui::Text* label, int life, int initialLife) {
  // The casts avoid whole division: life 30 of 40 shows 0.75, where integers would give 0. An
  // initialLife of 0 or less shows an empty bar.
  if (bar) bar->SetValue(initialLife > 0 ? static_cast<float>(life) / static_cast<float>(initialLife) : 0.0f);
  if (label) label->SetText(std::to_string(life));
}

}  // namespace game
