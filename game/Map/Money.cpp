#include "game/Map/Money.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween/TweenSystem.h"
#include "game/Player/Player.h"

namespace game {

static const bool registered = engine::RegisterComponent<Money>("Money");

void Money::VisitFields(engine::FieldVisitor& v) {
  v.Field("isJump", isJump);
  v.Field("isGoToPlayer", isGoToPlayer);
}

engine::GameObject* Money::CurrentModel() {
  Player* p = PLAYER.Get();
  return p ? p->character.Get() : nullptr;
}

void Money::Start() {
  _character = CurrentModel();
  if (!isJump) return;
  // Coins are made at the scene root, so the local hop is a world hop.
  // Drawn one by one: x, then z (argument order is unspecified).
  const float x = engine::Random::Range(-kJumpSpread, kJumpSpread);
  const float z = engine::Random::Range(-kJumpSpread, kJumpSpread);
  const engine::Vector3 offset(x, kJumpHeight, z);
  // Relative: the hop's end is read when it starts, after this frame's homing step.
  engine::Tween::LocalJump(transform, offset, 1, 2, kJumpDuration).SetRelative().SetAdditive();
  const int heading = engine::Random::Range(0, 360);
  engine::Tween::Rotate(transform, engine::Vector3(0, static_cast<float>(heading), 0), kJumpDuration);
}

void Money::Update() {
  if (!isGoToPlayer) return;
  // Read each frame: a skin change replaces the model and destroys the old one.
  _character = CurrentModel();
  engine::GameObject* model = _character.Get();
  if (!model) return;
  transform->SetPosition(engine::math::MoveTowards(transform->position(), model->transform()->position(),
                                             kGoToPlayerSpeed * engine::Time::deltaTime()));
}

void Money::OnDestroyNotQuitting() {
  engine::TweenSystem::Of(*gameObject->world).Rewind(transform, true);
}

}  // namespace game
