/*
 * Carries a pickup through two chained tweens: Start launches the hop, its completion calls
 * IfOnGround, and the flight started there destroys the object when it ends. Without a player the
 * chain stops at the landing and the pickup stays.
 */
#include "game/Map/Collectable.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/Random.h"
#include "engine/Tween/Tween.h"
#include "engine/World.h"
#include "game/Player/Player.h"

namespace game {

static const bool registered = engine::RegisterComponent<Collectable>("Collectable");

namespace {
// A uniform point inside the unit sphere (rejection sampling over the cube).
engine::Vector3 InsideUnitSphere() {
  for (;;) {
    engine::Vector3 p;
    for (int i = 0; i < 3; ++i) p[i] = engine::Random::Range(-1.0f, 1.0f);
    // The sphere fills about 52% of the cube (4.19 of 8), so a point is found after about two
    // tries on average.
    if (glm::dot(p, p) <= 1) return p;
  }
}

engine::Quaternion RandomRotation() {
  engine::Vector3 degrees;
  for (int i = 0; i < 3; ++i) degrees[i] = engine::Random::Range(0.0f, 360.0f);
  return engine::math::Euler(degrees);
}
}  // namespace

void Collectable::VisitFields(engine::FieldVisitor& v) {
  v.Field("amount", amount);
  v.Field("visual", visual);
  v.Field("yGroundDelta", yGroundDelta);
}

void Collectable::Start() {
  _player = PLAYER;
  const float spread = static_cast<float>(engine::Random::Range(0, kMaxSpread + 1));
  const engine::Vector3 a = InsideUnitSphere();
  const engine::Vector3 b = InsideUnitSphere();
  // Only x and z are scattered: spread 4 with a.x 0.5 lands 2 units away in x, while the height
  // shifts by exactly yGroundDelta.
  const engine::Vector3 target = transform->position() + engine::Vector3(a.x * spread, yGroundDelta, b.z * spread);
  engine::Tween::Jump(transform, target, 1, 1, kJumpDuration).SetEase(engine::Ease::Linear).OnComplete([this] {
    IfOnGround();
  });
  if (engine::GameObject* v = visual.Get()) v->transform()->SetRotation(RandomRotation());
  _isAttracted = false;
}

void Collectable::IfOnGround() {
  if (engine::GameObject* v = visual.Get())
    v->transform()->SetRotation(engine::math::Euler(0, engine::Random::Range(0.0f, 360.0f), 0));
  Player* p = _player.Get();
  if (!p) return;
  // The player's position is read once, so the flight heads for where the player was at landing
  // and does not follow later movement.
  engine::Tween::Move(transform, p->transform->position(), engine::Random::Range(0.1f, 0.3f))
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] { engine::Destroy(gameObject); });
}

}  // namespace game
