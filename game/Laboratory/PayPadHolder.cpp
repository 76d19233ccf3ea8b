/*
 * Sells a station coin by coin and restores its state at start-up. The trigger notification
 * filters who may pay and passes to ProcessBuy, which moves one coin, lowers cost and, at zero,
 * marks the station bought and calls the derived class's look. StartUpPad chooses between the same
 * looks from the stored flag and the configured price. Storage goes through virtual key
 * operations, so the payment code is the same for holders with and without a station.
 */
#include "game/Laboratory/PayPadHolder.h"

#include <string>

#include "engine/FieldVisitor.h"
#include "engine/Physics/Collider.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/UI/TextMesh.h"
#include "fennick/Abstracts/ADataManager.h"
#include "fennick/QBManager.h"
#include "fennick/Sound/SoundManager.h"
#include "game/Laboratory/LabLinks.h"
#include "game/Player/Character.h"
#include "game/Player/Player.h"

namespace game {

void PayPadHolder::VisitFields(engine::FieldVisitor& v) {
  v.Field("cost", cost);
  v.Field("tCost", tCost);
  v.Field("buyCanvas", buyCanvas);
}

bool PayPadHolder::IsDataManagerUnlock() const {
  const DataManager* data = DATAMANAGER.Get();
  const std::optional<Station> s = StoredStation();
  return data && s && data->IsUnlocked(*s);
}

void PayPadHolder::SetDataManagerUnlock() {
  if (DataManager* data = DATAMANAGER.Get())
    if (std::optional<Station> s = StoredStation()) data->SetUnlocked(*s);
}

int PayPadHolder::GetDataManagerCost() const {
  const DataManager* data = DATAMANAGER.Get();
  const std::optional<Station> s = StoredStation();
  return data && s ? data->GetCost(*s) : 0;
}

void PayPadHolder::SetDataManagerCost(int value) {
  if (DataManager* data = DATAMANAGER.Get())
    if (std::optional<Station> s = StoredStation()) data->SetCost(*s, value);
}

void PayPadHolder::OnTriggerStay(engine::Collider* other) {
  // The bought state is tested first, so a finished pad neither asks its gate nor takes another
  // coin.
  if (IsUnlocked() || !Gate() || !other || !other->gameObject->CompareTag("Character")) return;
  ProcessBuy();
}

void PayPadHolder::ProcessBuy() {
  _timePassedBuy += engine::Time::deltaTime();
  if (_timePassedBuy < _currentTimeLimitBuy) return;
  // Cleared before the wallet test, so a player without money is tried again only after another
  // full interval; the excess is dropped, giving at most one coin per call.
  _timePassedBuy = 0;
  Character* wallet = Character::Current();
  if (!wallet || !wallet->CanGiveMoney(1)) return;
  // The coin's money, the remaining price and, at the last coin, the flag are stored together.
  fennick::ADataManager::BeginBatch();
  engine::GameObject* display = buyCanvas.Get();
  wallet->GiveMoney(1, display ? display->transform() : nullptr);
  cost -= 1;
  ShowCost();
  if (cost <= 0) {
    MarkUnlocked();
    SetUnlock();
    if (const char* sound = UnlockSound(); sound && *sound)
      if (fennick::SoundManager* s = LabLinks::Sound())
        s->PlayEffect(sound, 0.3f, engine::Random::Range(1.0f, 1.2f), transform, 25.0f, false, "", 0.03f);
  }
  // Stored after the unlock branch but inside the batch; an early return added above would leave
  // the batch open.
  SetDataManagerCost(cost);
  fennick::ADataManager::EndBatch();
}

void PayPadHolder::StartUpPad() {
  switch (StartUpVariant()) {
    case StartUp::A:
      if (IsDataManagerUnlock()) {
        // Still the configured price here, because LockedPrice has not yet replaced it with the
        // stored one.
        SetUnlock();
      } else if (cost != 0) {
        Setlock();
      } else {
        // Free: stored as unlocked, the look stays as the scene set it for this run.
        MarkUnlocked();
      }
      break;
    case StartUp::B:
      ShowCost();
      if (IsDataManagerUnlock())
        SetUnlock();
      else
        Setlock();
      break;
    case StartUp::Plain:
      ShowCost();
      break;
  }
}

void PayPadHolder::LockedPrice() {
  int stored = GetDataManagerCost();
  // With 50 configured, a stored 12 resumes at 12, while a stored -1 leaves 50.
  if (stored >= 0) cost = stored;
  ShowCost();
}

void PayPadHolder::ShowCost() {
  if (engine::ui::TextMesh* text = tCost.Get()) text->text = std::to_string(cost);
}

void PayPadHolder::ShowBought(const std::vector<engine::Ref<engine::GameObject>>& objects,
                              const engine::Vector3& poofAt) {
  for (const auto& ref : objects) {
    if (engine::GameObject* o = ref.Get()) {
      o->SetActive(true);
      LabLinks::Poof(poofAt);
    }
  }
  if (engine::GameObject* display = buyCanvas.Get()) display->SetActive(false);
}

void PayPadHolder::HideBought(const std::vector<engine::Ref<engine::GameObject>>& objects) {
  for (const auto& ref : objects)
    if (engine::GameObject* o = ref.Get()) o->SetActive(false);
  if (engine::GameObject* display = buyCanvas.Get()) display->SetActive(true);
}

void PayPadHolder::MarkUnlocked() {
  // Set apart from the stored flag, so IsUnlocked turns true at once even when
  // SetDataManagerUnlock has no station to write.
  _unlocked = true;
  SetDataManagerUnlock();
}

}  // namespace game
