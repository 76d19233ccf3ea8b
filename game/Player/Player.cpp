/*
 * Owns the link between the player object and its replaceable model. Awake publishes the player
 * through PLAYER, which is how JoystickSetter reaches Move and Release. SetSkin swaps the model
 * and rebinds the controller, the remembered skin and the camera's targets in one go. Move,
 * Release and Reset fetch the controller through Control on each call, so they follow a swap
 * without further work.
 */
#include "game/Player/Player.h"

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/Input/Input.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "fennick/Abstracts/ADataManager.h"
#include "fennick/QBManager.h"
#include "fennick/Sound/SoundManager.h"
#include "game/Cam.h"
#include "game/Utils/ResourcesManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "game/Player/CharacterControl.h"

namespace game {

static const bool registered = engine::RegisterComponent<Player>("Player", -1);

int Player::coins() const { return fennick::ADataManager::GetInt("COINS", 0); }
void Player::SetCoins(int value) { fennick::ADataManager::SetInt("COINS", value); }

void Player::Update() {
  if (IsTestBuild() && engine::Input::GetKeyDown(engine::Key::V)) {
    if (skin)
      SetSkin(skin);
    else
      engine::Debug::LogWarning("Player: no skin template to copy for the V key");
  }
}

void Player::SetSkin(const engine::Template<engine::GameObject>& newCharacter) {
  // Tested before anything is destroyed, so a bad template costs the player nothing.
  if (!newCharacter) {
    engine::Debug::LogError("Player: skin template '" + newCharacter.path + "' not found; keeping the current model", this);
    return;
  }
  engine::Vector3 at = transform->position();
  if (engine::GameObject* current = character.Get()) {
    // Read before the destroy, because the new model must appear where the old one stood, which
    // may differ from the player's own position.
    at = current->transform()->position();
    engine::World::Current().Destroy(current);
  }
  engine::GameObject* model = engine::Instantiate(newCharacter, at, engine::Quaternion(1, 0, 0, 0));
  if (!model) return;
  model->transform()->SetParent(transform, true);
  characterControl = model->GetComponent<CharacterControl>();
  character = model;
  // On the V key newCharacter is a reference to skin itself, so this assigns the field to itself.
  skin = newCharacter;
  if (Cam* rig = CAM.Get())
    if (engine::VirtualCamera* human = rig->humanCam.Get()) {
      // The camera is tied to the model and not to the player, so each swap has to set both
      // targets again.
      human->follow = model->transform();
      human->lookAt = model->transform();
    }
}

void Player::SpawnCash(int quantity) {
  if (fennick::QBManager* root = QBMANAGER.Get())
    if (fennick::SoundManager* sound = root->soundManager()) sound->PlayEffect("Cash2", 1.0f);
  // Smaller amounts give the sound alone.
  if (quantity < 10) return;
  ResourcesManager* resources = RESOURCESMANAGER.Get();
  if (!resources) return;
  const engine::Vector3 at = CharacterPosition();
  // Integer division drops the remainder: a quantity of 37 spawns 3 coins, each up to 2.5 units
  // off the model in x and z and 0.75 above it.
  for (int i = 0; i < quantity / 10; ++i)
    resources->SpawnDroppedMoney(at + engine::Vector3(engine::Random::Range(-2.5f, 2.5f), 0.75f,
                                                      engine::Random::Range(-2.5f, 2.5f)));
}

void Player::VisitFields(engine::FieldVisitor& v) {
  v.Field("characterControl", characterControl);
  v.Field("character", character);
  v.Field("skin", skin);
}

void Player::Awake() {
  QBBehaviour::Awake();
  PLAYER = this;
}

engine::Vector3 Player::CharacterPosition() const {
  if (engine::GameObject* model = character.Get()) return model->transform()->position();
  return transform->position();
}

CharacterControl* Player::Control() {
  CharacterControl* control = characterControl.Get();
  if (!control && !reportedNoControl)
    engine::Debug::LogError("Player '" + gameObject->name + "' has no CharacterControl; the joystick moves nothing", gameObject);
  // Cleared as soon as a controller is found, so losing it later is logged again, once, and not on
  // each frame.
  reportedNoControl = !control;
  return control;
}

void Player::Move(float angle, engine::Vector2 input) {
  if (CharacterControl* control = Control()) control->Move(angle, input);
}

void Player::Release() {
  if (CharacterControl* control = Control()) control->Release();
}

void Player::Reset() {
  if (CharacterControl* control = Control()) control->Reset();
}

}  // namespace game
