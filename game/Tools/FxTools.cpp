/*
 * Finds effects and sprites by name, creates scaled copies of effects in the world and recolours
 * their particle systems. The play methods all go through Spawn, which alone creates objects and
 * reports a missing template. A name that isn't found travels on as an empty template, so the
 * caller gets a log entry and, from PlayNGetVfx, a null pointer that it must check.
 */
#include "game/Tools/FxTools.h"

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/World.h"
#include "game/Game.h"

namespace game {

static const bool registered = engine::RegisterComponent<FxTools>("FxTools");

void FxTools::VisitFields(engine::FieldVisitor& v) {
  v.Field("templates", templates);
  v.Field("sprites", sprites);
}

// The table is searched in order on each call, so with duplicate names the first entry wins.
engine::Template<engine::GameObject> FxTools::GetTemplate(std::string_view effectName) const {
  for (const Dictionary& d : templates)
    if (d.name == effectName) return d.template_;
  return {};
}

// An unknown name gives an empty string and, unlike a missing effect, logs nothing.
std::string FxTools::GetSprite(std::string_view spriteName) const {
  for (const SpriteDictionary& d : sprites)
    if (d.name == spriteName) return d.sprite;
  return {};
}

engine::GameObject* FxTools::Spawn(const engine::Template<engine::GameObject>& effect, std::string_view what,
                                   const engine::Vector3& position, const engine::Quaternion& rotation, float size) {
  if (!effect) {
    engine::Debug::LogError("FxTools: no effect template for " + std::string(what) + "; nothing spawned", this);
    return nullptr;
  }
  // The copy is parented to the game's trash object; without a game or trash the parent is null.
  Game* g = GAME.Get();
  engine::Transform* trash = g ? g->trash.Get() : nullptr;
  engine::GameObject* copy = gameObject->world->Instantiate(effect.asset, &position, &rotation, trash);
  // Replaces the scale the template was authored with by a uniform one, so size is absolute and
  // not a multiplier.
  if (copy) copy->transform()->SetLocalScale({size, size, size});
  return copy;
}

void FxTools::PlayVfx(const engine::Template<engine::GameObject>& effect, const engine::Vector3& position,
                      const engine::Quaternion& rotation, float size) {
  Spawn(effect, "'" + effect.path + "'", position, rotation, size);
}

void FxTools::GetNPlayVfx(std::string_view effectName, const engine::Vector3& position, const engine::Quaternion& rotation,
                          float size) {
  PlayNGetVfx(effectName, position, rotation, size);
}

engine::GameObject* FxTools::PlayNGetVfx(std::string_view effectName, const engine::Vector3& position,
                                         const engine::Quaternion& rotation, float size) {
  return Spawn(GetTemplate(effectName), "the effect '" + std::string(effectName) + "'", position, rotation, size);
}

void FxTools::PlayVfxWithColor(const engine::Template<engine::GameObject>& effect, const engine::Vector3& position,
                               const engine::Quaternion& rotation, float size, const engine::Color& color) {
  engine::GameObject* copy = Spawn(effect, "'" + effect.path + "'", position, rotation, size);
  // Spawn has already logged the reason, so there is nothing to add here.
  if (!copy) return;
  for (engine::ParticleSystem* emitter : copy->GetComponentsInChildren<engine::ParticleSystem>())
    SetColorMain(emitter, color);
}

void FxTools::SetColorMain(engine::ParticleSystem* effect, const engine::Color& color) {
  if (!effect) return;
  // Only red, green and blue are taken; the emitter keeps its own alpha, and the alpha of the
  // given colour is ignored.
  effect->startColor = {color.r, color.g, color.b, effect->startColor.a};
}

void FxTools::SetColorAll(engine::GameObject* effect, const engine::Color& color) {
  if (!effect) return;
  for (engine::ParticleSystem* emitter : effect->GetComponentsInChildren<engine::ParticleSystem>()) {
    const engine::Color start = emitter->startColor;
    // Subtracting the colour's own alpha leaves 0 there, so only red, green and blue count. A
    // start of (1, 1, 1, 0.5) gives 0 and stays white; (1, 0.5, 0, 0.5) gives 0.25 + 1 = 1.25 and
    // is recoloured.
    const glm::vec4 fromWhite = start.ToVec4() - glm::vec4(1, 1, 1, start.a);
    if (glm::dot(fromWhite, fromWhite) >= 1e-10f) SetColorMain(emitter, color);

    // Done for white emitters too. Each colour key keeps its time but takes the new colour, and
    // the alpha keys are carried over, so fades survive. As old refers to the field being
    // assigned, the new gradient is built completely before it replaces the old one.
    const engine::Gradient& old = emitter->colorOverLifetime;
    std::vector<engine::GradientColorKey> keys;
    keys.reserve(old.colorKeys().size());
    for (const engine::GradientColorKey& k : old.colorKeys()) keys.push_back({k.time, color});
    emitter->colorOverLifetime = engine::Gradient(std::move(keys), old.alphaKeys());
  }
}

}  // namespace game
