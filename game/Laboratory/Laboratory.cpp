/*
 * Keeps the creature stack between production and the fight, and keeps the floor button and the
 * counter in step with it. A new creature gets its place from GetStackTransform, then joins
 * through AddToStack or AddToTrash; CleanLaboratory later empties both lists. Separately, the
 * player's exit from the room sends the pump tools home.
 */
#include "game/Laboratory/Laboratory.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/World.h"
#include "game/Laboratory/Fetus.h"
#include "engine/Physics/Collider.h"
#include "game/Laboratory/FightStack/PrepareFightZone.h"
#include "game/Laboratory/Gate.h"
#include "game/Laboratory/Pump.h"
#include "game/Laboratory/WorldButton.h"
#include "game/PNJ/Creature.h"
#include "game/Player/Character.h"

namespace game {

static const bool registered = engine::RegisterComponent<Laboratory>("Laboratory");

void Laboratory::VisitFields(engine::FieldVisitor& v) {
  v.Field("fetusHumanPref", fetusHumanPref);
  v.Field("fetusDinoPref", fetusDinoPref);
  v.Field("laboratoryTarget", laboratoryTarget);
  v.Field("gate", gate);
  v.Field("worldButton", worldButton);
  v.Field("pumps", pumps);
  v.Field("creatures", creatures);
  v.Field("trashCreatures", trashCreatures);
  v.Field("prepareFightZone", prepareFightZone);
}

void Laboratory::SetStackList(const SlotList& slots) { stackList = slots; }

engine::Transform* Laboratory::GetStackTransform() const {
  // The stack size is also the next free index: with 3 creatures and 5 slots the answer is slot 3,
  // and with 5 creatures it is null.
  const size_t next = creatures.size();
  return next < stackList.size() ? stackList[next].Get() : nullptr;
}

void Laboratory::AddToStack(Creature* creature) {
  // Capacity is not checked here, so the caller must first find a slot with GetStackTransform.
  creatures.emplace_back(creature);
  if (WorldButton* button = worldButton.Get()) button->ReadyButton();
  RefreshStackCount();
}

void Laboratory::AddToTrash(Creature* creature) { trashCreatures.emplace_back(creature); }

void Laboratory::RemoveCreature(Creature* creature) {
  if (!creature) return;
  auto it = std::find(creatures.begin(), creatures.end(), creature);
  // A creature that is not stacked leaves the button alone, so only a removal that empties the
  // list resets it.
  if (it == creatures.end()) return;
  creatures.erase(it);
  if (creatures.empty())
    if (WorldButton* button = worldButton.Get()) button->ResetButton();
}

void Laboratory::CleanLaboratory() {
  if (WorldButton* button = worldButton.Get()) button->ResetButton();
  // Stacked creatures are only dropped from the list here, while the surplus ones below are also
  // destroyed.
  creatures.clear();
  for (const engine::Ref<Creature>& ref : trashCreatures)
    if (Creature* c = ref.Get()) engine::Destroy(c->gameObject);
  trashCreatures.clear();
  if (Gate* door = gate.Get()) door->Close();
  // This comes after the list is cleared because the counter reads the list's size.
  RefreshStackCount();
}

void Laboratory::OnTriggerExit(engine::Collider* other) {
  if (other && other->gameObject->CompareTag("Character")) OnPlayerLeft(other);
}

void Laboratory::OnPlayerLeft(engine::Collider* other) {
  Character* character = other ? other->gameObject->GetComponent<Character>() : nullptr;
  // When the collider's own object has no Character, the current one is used instead.
  if (!character) character = Character::Current();
  if (character) character->pumpTool = nullptr;
  for (const engine::Ref<Pump>& ref : pumps)
    if (Pump* pump = ref.Get()) pump->ReturnPumpTool();
}

void Laboratory::RefreshStackCount() {
  if (PrepareFightZone* zone = prepareFightZone.Get()) zone->UpdateUiVisual(0);
}

}  // namespace game
