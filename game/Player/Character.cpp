/*
 * Keeps the player's balance and carried pump tool, and reacts to what the model touches. Trigger
 * contacts enter through OnTriggerEnter, which picks a step by tag. Balance changes made by the
 * methods here go through AddMoney, so memory, stored data and the HUD label move together.
 * Pickups and payments take effect at once; the flying coins are only decoration, and their tweens
 * end by destroying them.
 */
#include "game/Player/Character.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Random.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/TextMesh.h"
#include "engine/World.h"
#include "fennick/QBManager.h"
#include "fennick/Sound/SoundManager.h"
#include "game/Game.h"
#include "game/Laboratory/LabLinks.h"
#include "game/Laboratory/OvitronConnector.h"
#include "game/Laboratory/PumpTool.h"
#include "game/Menus/MenuGame.h"
#include "game/Player/CharacterControl.h"
#include "game/Player/Player.h"
#include "game/Utils/DataManager.h"

namespace game {

static const bool registered = engine::RegisterComponent<Character>("Character");

namespace {
const engine::Quaternion kIdentity(1, 0, 0, 0);

void ShowMoney(int money) {
  if (Game* g = QBBehaviour::GAME.Get())
    if (MenuGame* menu = g->menuGame.Get()) menu->SetMoney(money);
}
}  // namespace

Character* Character::Current() {
  // Looked up on every call, so a change of the player's model is followed; callers must handle
  // nullptr.
  Player* p = PLAYER.Get();
  engine::GameObject* model = p ? p->character.Get() : nullptr;
  return model ? model->GetComponent<Character>() : nullptr;
}

void Character::VisitFields(engine::FieldVisitor& v) { v.Field("pumpToolTarget", pumpToolTarget); }

void Character::Awake() {
  QBBehaviour::Awake();
  characterControl = GetComponent<CharacterControl>();
}

void Character::Start() {
  DataManager* data = DATAMANAGER.Get();
  // The balance starts from the stored value, or from the default when there is no data manager.
  money = data ? data->GetMoney() : DataManager::DEFAULT_MONEY;
  ShowMoney(money);
}

void Character::AddMoney(int moneyToAdd) {
  money += moneyToAdd;
  if (DataManager* data = DATAMANAGER.Get()) data->AddMoney(moneyToAdd);
  ShowMoney(money);
}

bool Character::GiveMoney(int moneyToGive, engine::Transform* target) {
  // Read before the deduction, because the result is about the earlier balance: with 5 in hand and
  // 10 to give, the balance becomes -5, the coin still flies and the call returns false.
  const int old = money;
  AddMoney(-moneyToGive);
  if (target) {
    const engine::Vector3 from = transform->position();
    if (engine::GameObject* coin = gameObject->world->Instantiate(LabLinks::MoneyToGive(), &from, &kIdentity)) {
      // Parented before the jump, so that local zero, where the jump ends, is the target itself
      // even if it moves.
      coin->transform()->SetParent(target, true);
      if (fennick::SoundManager* s = LabLinks::Sound())
        s->PlayEffect("GiveMoney", 0.2f, engine::Random::Range(0.9f, 1.0f), transform, 25.0f, false, "", 0.03f);
      // The callback holds a Ref and checks it, since the coin may be gone before the jump ends,
      // for instance together with its new parent.
      engine::Ref<engine::GameObject> flying = coin;
      engine::Tween::LocalJump(coin->transform(), engine::Vector3(0), 1, 1, 0.1f).OnComplete([flying] {
        if (engine::GameObject* c = flying.Get()) engine::Destroy(c);
      });
    }
  }
  return old >= moneyToGive;
}

void Character::SpawnMoneyText(int moneyToAdd) {
  if (moneyToAdd <= 0) return;
  const engine::Vector3 at = transform->position() + engine::Vector3(0, 3, 0);
  engine::GameObject* label = gameObject->world->Instantiate(LabLinks::FloatingTextMoney(), &at, &kIdentity);
  if (!label) return;
  // Scheduled before the text is looked up, so a label without a TextMesh is removed too.
  engine::Destroy(label, 0.5f);
  if (auto* text = label->GetComponentInChildren<engine::ui::TextMesh>(true))
    text->text = "+" + std::to_string(moneyToAdd);
}

void Character::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  engine::GameObject* touched = other->gameObject;
  if (touched->CompareTag("PumpTool")) {
    PumpTool* tool = touched->GetComponent<PumpTool>();
    // A plugged tool stays; the tool already in the hand is not taken again.
    if (!tool || tool->isConnected || tool == pumpTool.Get()) return;
    // The carried tool is sent off before the reference is overwritten; afterwards this character
    // could no longer reach it.
    if (PumpTool* carried = pumpTool.Get()) carried->SetDisconnected();
    pumpTool = tool;
    TakePump();
  } else if (touched->CompareTag("OvitronConnector")) {
    // With an empty hand or an occupied socket nothing happens, and a carried tool stays in the
    // hand.
    if (!pumpTool) return;
    OvitronConnector* connector = touched->GetComponent<OvitronConnector>();
    if (!connector || connector->pump()) return;
    ProcessConnectPumpToOvitron(connector);
  } else if (touched->CompareTag("Money")) {
    GetMoney(touched);
  } else if (touched->CompareTag("Respawner")) {
    LabLinks::Poof(transform->position());
    transform->SetPosition(engine::Vector3(0));
    LabLinks::Poof(transform->position());
  }
}

void Character::TakePump() {
  PumpTool* tool = pumpTool.Get();
  if (!tool) return;
  if (fennick::SoundManager* s = LabLinks::Sound()) s->PlayEffect("GetPump", 1.0f, "", 0.03f);
  tool->EnableRopeSolver();
  // The hand becomes the parent first, so both tweens work in its space and the tool settles on it
  // while the player keeps moving.
  tool->transform->SetParent(pumpToolTarget.Get(), true);
  engine::Tween::LocalJump(tool->transform, engine::Vector3(0), 1, 1, 0.5f);
  engine::Tween::LocalRotate(tool->transform, engine::Vector3(0, 0, -90), 0.5f);
}

void Character::ProcessConnectPumpToOvitron(OvitronConnector* connector) {
  PumpTool* tool = pumpTool.Get();
  // The hand is emptied before the socket is called, so the tool no longer counts as carried while
  // it is being connected. The local pointer keeps it reachable for the calls below.
  pumpTool = nullptr;
  _currentOvitronConnector = connector;
  if (!tool || !connector) return;
  connector->PrepareConnection(tool);
  connector->SetConnected(tool);
}

void Character::GetMoney(engine::GameObject* coin) {
  // A coin counts once, whatever number of its or our colliders report it in the same step.
  if (!coin || !_creditedCoins.insert(coin->GetInstanceID()).second) return;
  // Switched off so that the sphere raises no further contacts while the coin flies with the
  // model.
  if (auto* sphere = coin->GetComponent<engine::SphereCollider>()) sphere->SetEnabled(false);
  // Credited now and not on landing, so the money counts even if the flight is cut short.
  AddMoney(COIN_VALUE);
  coin->transform()->SetParent(transform, true);
  engine::Ref<engine::GameObject> flying = coin;
  // The model may disappear during the flight; then only the sound is skipped, and a coin that
  // still exists is destroyed.
  engine::Ref<Character> self = this;
  engine::Tween::MoveLocal(coin->transform(), engine::Vector3(0), 0.25f).OnComplete([flying, self] {
    Character* c = self.Get();
    if (c)
      if (fennick::SoundManager* s = LabLinks::Sound())
        s->PlayEffect("TakeMoney", 0.5f, engine::Random::Range(0.9f, 1.0f), c->transform, 25.0f, false, "", 0.03f);
    if (engine::GameObject* coinObject = flying.Get()) engine::Destroy(coinObject);
  });
}

}  // namespace game
