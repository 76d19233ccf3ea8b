/*
 * Moves the scene between home, play and result, and swaps the level map as it goes. Start enters
 * Home, and Lose and Win act only on a playing game, so a level ends once. Each change goes
 * through SetState, whose entry actions show one menu and then, for Home, Lose and Win, end in
 * Reset, directly or through EndOfLevel. Reset takes the template from the resources manager and
 * has ClearTrash remove the old map first. Managers are reached through global references and
 * tested before use, so an absent one skips its step.
 */
#include "game/Game.h"

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/World.h"
#include "fennick/Abstracts/ADataManager.h"
#include "fennick/AdsManager.h"
#include "fennick/QBConfig.h"
#include "fennick/QBManager.h"
#include "game/Cam.h"
#include "game/Laboratory/PumpTool.h"
#include "game/Map/Map.h"
#include "game/Map/MapManager.h"
#include "game/Menus/MenuGame.h"
#include "game/Menus/MenuHome.h"
#include "game/Menus/MenuLose.h"
#include "game/Menus/MenuWin.h"
#include "game/Player/CharacterControl.h"
#include "game/Player/Player.h"
#include "game/Tools/ColorTools.h"
#include "game/Tools/FxTools.h"
#include "game/Tools/UiTools.h"
#include "game/Utils/DataManager.h"
#include "game/Utils/ResourcesManager.h"

namespace game {

static const bool registered = engine::RegisterComponent<Game>("Game", -2);

// The references trash and map are not listed here: ClearTrash and Reset fill them at run time.
void Game::VisitFields(engine::FieldVisitor& v) {
  v.Field("menuHome", menuHome);
  v.Field("menuGame", menuGame);
  v.Field("menuLose", menuLose);
  v.Field("menuWin", menuWin);
  v.Field("fxTool", fxTool);
  v.Field("colorTool", colorTool);
  v.Field("uiTool", uiTool);
  v.Field("newAreaElementsToShow", newAreaElementsToShow);
  v.Field("oldAreaElementsToHide", oldAreaElementsToHide);
  v.Field("toShowDuringAB", toShowDuringAB);
  v.Field("toHideDuringAB", toHideDuringAB);
  v.Field("currentMapManager", currentMapManager);
}

void Game::Awake() {
  QBBehaviour::Awake();
  GAME = this;
}

void Game::Start() {
  // Home differs from the initial None, so this first change passes the same-state test and builds
  // the first map through Reset.
  if (Game* g = GAME.Get()) g->SetState(States::Home);
  if (fennick::QBManager* root = QBMANAGER.Get(); root && root->qbConfig) {
    root->qbConfig->Vibration = false;
    root->qbConfig->SoundMusic = true;
  }
  if (engine::GameObject* show = newAreaElementsToShow.Get()) show->SetActive(true);
  for (const auto& ref : oldAreaElementsToHide)
    if (engine::GameObject* o = ref.Get()) o->SetActive(false);
  // AbMoreContent answers false, so the toShowDuringAB objects are switched off and the
  // toHideDuringAB objects on.
  InitAbMoreContent(AbMoreContent());
}

void Game::SetState(States value) {
  if (value == _state) return;
  // Stored before the event, so a listener that asks state() sees the new state, and setting the
  // same value again from inside a listener returns at once.
  _state = value;
  onStateChanged.Invoke(value);
  fennick::QBManager* root = QBMANAGER.Get();
  DataManager* data = DATAMANAGER.Get();
  auto hideToggle = [this] {
    if (MenuGame* m = menuGame.Get())
      if (engine::GameObject* button = m->bToggleCamera.Get()) button->SetActive(false);
    if (Cam* c = CAM.Get()) c->EnableFightCamera(false);
  };
  switch (value) {
    case States::Home:
      // Hiding comes before Display here and in the other cases; the other way round would hide
      // the menu just shown.
      HideAllMenus();
      if (MenuHome* m = menuHome.Get()) m->Display();
      Reset();
      hideToggle();
      break;
    case States::Playing:
      // Without a data manager the start is reported with DEFAULT_LEVEL.
      if (root) root->OnGameStarted(data ? data->GetLevel() : DataManager::DEFAULT_LEVEL);
      HideAllMenus();
      if (MenuGame* m = menuGame.Get()) m->Display();
      ManageCustomElement();
      hideToggle();
      break;
    case States::Lose:
      if (root) root->OnGameFinished(false);
      HideAllMenus();
      if (MenuLose* m = menuLose.Get()) m->Display();
      EndOfLevel();
      break;
    case States::Win:
      // What the level's end stores (milestone flag, level, tutorial flag) is stored together.
      fennick::ADataManager::BeginBatch();
      // Cleared before EndOfLevel, because Reset asks the resources manager for the next map
      // there. A loss leaves mapLast as it is.
      if (ResourcesManager* resources = RESOURCESMANAGER.Get()) resources->mapLast = {};
      if (root) root->OnGameFinished(true);
      // NextLevel runs before root is tested, so the level advances even without a manager root.
      // It must also precede EndOfLevel, whose Reset builds the map for the stored level. The
      // interstitial override is dropped only on the win where NextLevel returns 5.
      if (data && data->NextLevel() == 5 && root) {
        if (fennick::AdsManager* ads = root->adsManager()) {
          ads->delayInterstitialOverride = -1;
          ads->ResetInterstitialDelay();
        }
      }
      HideAllMenus();
      if (MenuWin* m = menuWin.Get()) m->Display();
      EndOfLevel();
      // Closed after EndOfLevel, which can still write the tutorial flag.
      fennick::ADataManager::EndBatch();
      break;
    case States::None:
      break;
  }
}

void Game::EndOfLevel() {
  if (DataManager* data = DATAMANAGER.Get(); data && data->IsTutorialFinished()) data->SetTutorialFinished();
  if (Cam* c = CAM.Get()) c->SwitchToHuman();
  if (Player* p = PLAYER.Get())
    if (CharacterControl* control = p->characterControl.Get()) control->Release();
  Reset();
}

// The state test makes the first result count: after Playing has become Lose, a late Win finds
// Lose and does nothing.
void Game::Lose() {
  if (Game* g = GAME.Get(); g && g->state() == States::Playing) g->SetState(States::Lose);
}

void Game::Win() {
  if (Game* g = GAME.Get(); g && g->state() == States::Playing) g->SetState(States::Win);
}

void Game::HideAllMenus() {
  if (MenuHome* m = menuHome.Get()) m->Hide();
  if (MenuGame* m = menuGame.Get()) m->Hide();
  if (MenuLose* m = menuLose.Get()) m->Hide();
  if (MenuWin* m = menuWin.Get()) m->Hide();
}

void Game::Reset() {
  ResourcesManager* resources = RESOURCESMANAGER.Get();
  engine::Template<Map> tpl = resources ? resources->GetMap() : engine::Template<Map>();
  // Tested before ClearTrash, so a failed lookup leaves both the map and the trash container
  // untouched.
  if (!tpl) {
    engine::Debug::LogError("Map template '" + tpl.path + "' not found; keeping the current map", this);
    return;
  }
  ClearTrash();
  engine::GameObject* instance = engine::World::Current().Instantiate(tpl.asset, nullptr, nullptr, transform);
  map = instance ? instance->GetComponent<Map>() : nullptr;
  if (instance && !map)
    engine::Debug::LogError("Map template '" + tpl.path + "' has no Map component at its root", this);
}

// On the first call neither reference is set, so nothing is destroyed and only the new container
// is made.
void Game::ClearTrash() {
  engine::World& world = engine::World::Current();
  if (engine::Transform* t = trash.Get()) world.Destroy(t->gameObject);
  trash = world.CreateGameObject("Trash", transform)->transform();
  if (Map* m = map.Get()) {
    // Tools plugged into the map's sockets go home first, so they are not destroyed with the map.
    PumpTool::SendHomeFrom(m->gameObject);
    world.Destroy(m->gameObject);
  }
}

// Level 1 hides the assistant; level 2 shows it and marks the tutorial finished if it was not.
// From level 3 on nothing changes here.
void Game::ManageCustomElement() {
  DataManager* data = DATAMANAGER.Get();
  MapManager* maps = currentMapManager.Get();
  if (!data) return;
  int level = data->GetLevel();
  engine::GameObject* assistant = maps ? maps->pnjAssistante.Get() : nullptr;
  if (level == 1) {
    if (assistant) assistant->SetActive(false);
  } else if (level == 2) {
    if (!data->IsTutorialFinished()) data->SetTutorialFinished();
    if (assistant) assistant->SetActive(true);
  }
}

void Game::InitAbMoreContent(bool enable) {
  for (const auto& ref : toShowDuringAB)
    if (engine::GameObject* o = ref.Get()) o->SetActive(enable);
  for (const auto& ref : toHideDuringAB)
    if (engine::GameObject* o = ref.Get()) o->SetActive(!enable);
}

}  // namespace game
