#pragma once
// Base of the game's components: the registry of the six shared objects (filled by those objects at
// creation; last one wins; the root entry is copied once while empty), delayed actions, a destroy hook
// skipped while quitting, Display/Hide, screen scale helpers and test-build logging. The registry's values
// belong to the current run (engine::Runtime): a new session starts with every entry empty.
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace fennick {
class QBManager;
}

namespace game {

class Game;
class DataManager;
class ResourcesManager;
class Player;
class Cam;

class QBBehaviour : public engine::Behaviour {
 public:
  static engine::RuntimeRef<Game> GAME;
  static engine::RuntimeRef<DataManager> DATAMANAGER;
  static engine::RuntimeRef<ResourcesManager> RESOURCESMANAGER;
  static engine::RuntimeRef<fennick::QBManager> QBMANAGER;
  static engine::RuntimeRef<Player> PLAYER;
  static engine::RuntimeRef<Cam> CAM;

  Game* game() const { return GAME.Get(); }
  DataManager* dataManager() const { return DATAMANAGER.Get(); }
  ResourcesManager* resourcesManager() const { return RESOURCESMANAGER.Get(); }
  fennick::QBManager* qbManager() const { return QBMANAGER.Get(); }
  Player* player() const { return PLAYER.Get(); }
  Cam* cam() const { return CAM.Get(); }

  bool isQuitting = false;

  // Runs lambda once after delay seconds (game time unless unscaleTIme); never inside this call; dropped
  // when this behaviour's object is deactivated or destroyed first.
  engine::RoutineId InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme = false);
  engine::RoutineId InvokeCallbackRepeating(float delay, float repeatRate, std::function<void()> lambda,
                                            bool unscaleTIme = false);

  virtual void Display();
  virtual void Hide();

  // Screen size over the reference resolution 1248 x 2688.
  static float ScreenScaleW();
  static float ScreenScaleH();

  static bool IsTestBuild();
  static void DebugLog(const std::string& message, const engine::Object* context = nullptr);
  static void DebugLogWarning(const std::string& message, const engine::Object* context = nullptr);
  static void DebugLogError(const std::string& message, const engine::Object* context = nullptr);

  // Opens the platform's on-screen keyboard; action gets the text when it closes with "done".
  void OpenKeyboard(std::function<void(const std::string&)> action, const std::string& text = "",
                    int keyboardType = 0, bool autocorrection = true, bool multiline = false, bool secure = false,
                    bool alert = false, const std::string& textPlaceholder = "", int characterLimit = 0);

 protected:
  void Awake() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  virtual void OnDestroyNotQuitting() {}

 private:
  int _keyboard = 0;
  std::function<void(const std::string&)> _keyboardAction;
};

}  // namespace game
