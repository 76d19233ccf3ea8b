/*
 * Opens the upgrade panel while the player's model stands on the pad, and retires the pad once no
 * higher zone is left. The top-level check runs at Start and after each Upgrade.
 */
#include "game/Laboratory/FightStack/UpgradePrepareFightZone.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/Physics/Collider.h"
#include "game/Laboratory/FightStack/PrepareFightZone.h"
#include "game/Menus/MenuGame.h"
#include "game/Utils/DataManager.h"

namespace game {

static const bool registered = engine::RegisterComponent<UpgradePrepareFightZone>("UpgradePrepareFightZone");

void UpgradePrepareFightZone::VisitFields(engine::FieldVisitor& v) { v.Field("prepareFightZone", prepareFightZone); }

void UpgradePrepareFightZone::Start() { CheckIfHideUpgrade(); }

bool UpgradePrepareFightZone::IsTopLevel() const {
  const PrepareFightZone* zones = prepareFightZone.Get();
  const DataManager* data = DATAMANAGER.Get();
  // A missing holder or data manager counts as the top level, so the pad hides.
  if (!zones || !data) return true;
  // With 3 zones, level 2 gives 2 < 2, false, and level 3 gives 2 < 3, true.
  return static_cast<int>(zones->stackFightZones.size()) - 1 < data->GetStackLevel();
}

void UpgradePrepareFightZone::Upgrade() {
  if (MenuGame* menu = MenuGame::Current()) menu->HideUi();
  if (PrepareFightZone* zones = prepareFightZone.Get()) zones->UpgradeStackSize();
  // Must follow UpgradeStackSize, because the check reads the stored level that it raises.
  CheckIfHideUpgrade();
}

void UpgradePrepareFightZone::CheckIfHideUpgrade() {
  if (IsTopLevel()) HideUpgrade();
}

void UpgradePrepareFightZone::HideUpgrade() {
  if (MenuGame* menu = MenuGame::Current()) menu->HideUi();
  gameObject->SetActive(false);
}

void UpgradePrepareFightZone::OnTriggerEnter(engine::Collider* other) {
  if (!other->CompareTag("Character")) return;
  if (MenuGame* menu = MenuGame::Current()) menu->DisplayUIUpgradePrepareFightZone();
}

void UpgradePrepareFightZone::OnTriggerExit(engine::Collider* other) {
  if (!other->CompareTag("Character")) return;
  if (MenuGame* menu = MenuGame::Current()) menu->HideUi();
}

}  // namespace game
