/*
 * Matches the visible stack zone to the capacity level. Start and UpgradeStackSize set
 * prepareFightZoneLevel, then DisplayStack turns it into the live zone, the laboratory's slots and
 * the counter text. The laboratory is looked up through the running game at each use, so its
 * absence only skips the slot hand-over and counts as zero creatures.
 */
#include "game/Laboratory/FightStack/PrepareFightZone.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "game/Game.h"
#include "game/Laboratory/FightStack/StackFightZone.h"
#include "game/Laboratory/Laboratory.h"
#include "game/Map/MapManager.h"
#include "game/Tools/FxTools.h"
#include "game/Utils/DataManager.h"

namespace game {

static const bool registered = engine::RegisterComponent<PrepareFightZone>("PrepareFightZone");

void PrepareFightZone::VisitFields(engine::FieldVisitor& v) {
  v.Field("stackFightZones", stackFightZones);
  v.Field("tCreatureQuantity", tCreatureQuantity);
}

Laboratory* PrepareFightZone::Lab() {
  Game* g = GAME.Get();
  MapManager* maps = g ? g->currentMapManager.Get() : nullptr;
  return maps ? maps->laboratory.Get() : nullptr;
}

void PrepareFightZone::Start() {
  DataManager* data = DATAMANAGER.Get();
  prepareFightZoneLevel = data ? data->GetStackLevel() : 1;
  const int top = static_cast<int>(stackFightZones.size());
  // With 3 zones, a stored level of 5 is read as 3. Only the member is lowered; the stored value
  // stays 5. An empty zone list skips the correction.
  if (top > 0 && prepareFightZoneLevel > top) {
    engine::Debug::LogError("Stored STACKLEVEL " + std::to_string(prepareFightZoneLevel) + " is above the " +
                                std::to_string(top) + " stack zones of '" + gameObject->name + "'; using the top level",
                            this);
    prepareFightZoneLevel = top;
  }
  DisplayStack();
  creatureQuantity = 0;
}

void PrepareFightZone::DisplayStack() {
  for (size_t i = 0; i < stackFightZones.size(); ++i) {
    StackFightZone* zone = stackFightZones[i].Get();
    if (!zone) continue;
    // Index 0 is level 1, so level 2 shows the zone at index 1.
    if (static_cast<int>(i) + 1 == prepareFightZoneLevel) {
      // Set before UpdateUiVisual, which takes the slot count from currentStackFightZone.
      currentStackFightZone = zone;
      if (Laboratory* lab = Lab()) lab->SetStackList(zone->stacks);
      zone->gameObject->SetActive(true);
      UpdateUiVisual(0);
    } else {
      zone->gameObject->SetActive(false);
    }
  }
}

void PrepareFightZone::UpdateUiVisual(int) {
  Laboratory* lab = Lab();
  // Counts stacked creatures only; those in trashCreatures are left out.
  creatureQuantity = lab ? static_cast<int>(lab->creatures.size()) : 0;
  StackFightZone* zone = currentStackFightZone.Get();
  const int slots = zone ? static_cast<int>(zone->stacks.size()) : 0;
  if (engine::ui::TextMesh* label = tCreatureQuantity.Get())
    label->text = std::to_string(creatureQuantity) + "/" + std::to_string(slots);
}

void PrepareFightZone::UpgradeStackSize() {
  // The stored level never passes the zones that exist: a level without a zone would leave the stack
  // without slots.
  if (prepareFightZoneLevel >= static_cast<int>(stackFightZones.size())) {
    engine::Debug::LogWarning("Capacity of '" + gameObject->name + "' is at its top level; not raised", this);
    return;
  }
  DataManager* data = DATAMANAGER.Get();
  // Without a data manager the level rises for this run only.
  prepareFightZoneLevel = data ? data->NextStackLevel() : prepareFightZoneLevel + 1;
  if (Game* g = GAME.Get())
    if (FxTools* fx = g->fxTool.Get()) fx->GetNPlayVfx("Poof", transform->position(), engine::Quaternion(1, 0, 0, 0), 1);
  DisplayStack();
}

bool PrepareFightZone::CanUpgradeStackSize() const {
  return prepareFightZoneLevel - 1 < static_cast<int>(stackFightZones.size());
}

}  // namespace game
