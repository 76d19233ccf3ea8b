#pragma once
// The game's registry of visual effects: a designer-ordered table of effect names and templates (mostly
// particle effects) and one of names and sprites. Effects are spawned by name under the game's "Trash"
// container (GAME->trash), so a level reset removes them; a spawned effect ends by its own stop action,
// by its caller or with the container. Reached as GAME->fxTool.
//
// Look-ups scan the table from the first record on each call and take the first record whose name equals
// the requested one exactly (case-sensitive); a later duplicate is never seen, and a change of the table
// counts at the next call.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/TemplateAsset.h"
#include "game/Tools/Dictionary.h"
#include "game/Tools/SpriteDictionary.h"
#include "game/Utils/QBBehaviour.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class FxTools : public QBBehaviour {
 public:
  std::vector<Dictionary> templates;
  std::vector<SpriteDictionary> sprites;

  // The template of the first record named name; empty when none (or when that record has none).
  engine::Template<engine::GameObject> GetTemplate(std::string_view name) const;
  // The sprite of the first record named name; "" when none.
  std::string GetSprite(std::string_view name) const;

  // Spawns a copy of template under the trash container at the world position and rotation, with local
  // scale (size, size, size); it plays by itself. An empty template spawns nothing (logged).
  void PlayVfx(const engine::Template<engine::GameObject>& effect, const engine::Vector3& position,
               const engine::Quaternion& rotation, float size);
  // PlayVfx of the named effect.
  void GetNPlayVfx(std::string_view name, const engine::Vector3& position, const engine::Quaternion& rotation,
                   float size);
  // As GetNPlayVfx; returns the spawned object (nullptr, logged, when the name has no template).
  engine::GameObject* PlayNGetVfx(std::string_view name, const engine::Vector3& position,
                                  const engine::Quaternion& rotation, float size);
  // PlayVfx, then every emitter of the copy and its active children starts with color's red, green and blue
  // and its own start alpha.
  void PlayVfxWithColor(const engine::Template<engine::GameObject>& effect, const engine::Vector3& position,
                        const engine::Quaternion& rotation, float size, const engine::Color& color);

  // Recolours every emitter of effect and its active children: a start colour other than white (of any
  // alpha) takes color's red, green and blue and keeps its alpha; the colour-over-lifetime gradient keeps
  // its key times and alpha keys and every colour key becomes color.
  static void SetColorAll(engine::GameObject* effect, const engine::Color& color);
  // The emitter's start colour takes color's red, green and blue and keeps its alpha.
  static void SetColorMain(engine::ParticleSystem* effect, const engine::Color& color);

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::GameObject* Spawn(const engine::Template<engine::GameObject>& effect, std::string_view what,
                            const engine::Vector3& position, const engine::Quaternion& rotation, float size);
};

}  // namespace game
