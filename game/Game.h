#pragma once
// The scene's state machine of a level: shows the menu of each state, reports level starts and ends to
// the manager root, advances the stored level on a win, and rebuilds the level map under a fresh "Trash"
// container whenever a level is (re)entered.
//
// The state setter is re-entrant: a change made by an entry action (the home menu shown after a win sets
// Playing) runs completely inside the outer change, whose entry actions then go on.
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class MenuHome;
class MenuGame;
class MenuLose;
class MenuWin;
class MapManager;
class Map;
class FxTools;
class ColorTools;
class UiTools;

class Game : public QBBehaviour {
 public:
  enum class States { None = 0, Home = 1, Playing = 2, Lose = 3, Win = 4 };

  States state() const { return _state; }
  // Assigning the current state again does nothing; otherwise stores, raises onStateChanged, then runs
  // the state's entry actions.
  void SetState(States value);

  engine::Event<States> onStateChanged;

  engine::Ref<MenuHome> menuHome;
  engine::Ref<MenuGame> menuGame;
  engine::Ref<MenuLose> menuLose;
  engine::Ref<MenuWin> menuWin;
  engine::Ref<engine::Transform> trash;
  engine::Ref<FxTools> fxTool;
  engine::Ref<ColorTools> colorTool;
  engine::Ref<UiTools> uiTool;  // button tween helpers; nothing reads it
  engine::Ref<engine::GameObject> newAreaElementsToShow;
  std::vector<engine::Ref<engine::GameObject>> oldAreaElementsToHide;
  std::vector<engine::Ref<engine::GameObject>> toShowDuringAB;
  std::vector<engine::Ref<engine::GameObject>> toHideDuringAB;
  engine::Ref<MapManager> currentMapManager;
  engine::Ref<Map> map;

  // Lose/Win the level when the registered game is playing; otherwise nothing.
  void Lose();
  void Win();
  void HideAllMenus();
  // Rebuilds the level map of the stored level under a new "Trash"; a missing template keeps the old map.
  void Reset();
  void ClearTrash();
  void ManageCustomElement();
  bool AbMoreContent() const { return false; }
  bool AbSkins() const { return false; }
  void InitAbMoreContent(bool enable);

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void EndOfLevel();

  States _state = States::None;
};

}  // namespace game
