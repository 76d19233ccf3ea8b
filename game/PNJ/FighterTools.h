#pragma once
// What creatures and enemies share in a fight: liveness of a target, their object-bound sounds, their hit
// effects, the squash of the model on a hit and the life display.
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"

namespace game {

class FighterTools {
 public:
  // A fighter that counts as a target: its object exists and its destruction is not queued.
  static bool IsLive(const engine::Component* fighter);
  // An effect of the fight: sound name at the owner, volume, pitch uniform in [pitchMin, pitchMax], heard
  // up to 25 units away, keyed by the owner's instance id, 0.03 s apart at least.
  static void PlaySound(const engine::Component& owner, const std::string& name, float volume, float pitchMin,
                        float pitchMax);
  // "Kick1" or "Kick2" (even odds), volume 0.2, pitch 0.7 to 1.
  static void PlayKick(const engine::Component& owner);
  // The named visual effect at position, identity rotation, uniform size (nothing without an effects registry).
  static void PlayFx(std::string_view name, const engine::Vector3& position, float size);
  // A short squash of the model: running tweens of its transform rewound, then its scale punched by -0.1 x its
  // local scale over 0.3 s (1 vibration, elasticity 1). Nothing without a model.
  static void PunchVisual(engine::GameObject* visual);
  // Bar := life / initialLife (empty for an initial life of 0 or less); label := life in decimal.
  static void ShowLife(engine::ui::Slider* bar, engine::ui::Text* label, int life, int initialLife);
};

}  // namespace game
