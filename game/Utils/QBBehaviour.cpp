/*
 * Defines the shared registry and the helpers that the game's components inherit. Components enter
 * themselves in the registry, as DataManager does in Awake, and others read it through Get, which
 * can give null. Delays are passed to the engine's Invoke calls, and isQuitting, set on quit,
 * decides whether OnDestroy runs the destroy hook.
 */
#include "game/Utils/QBBehaviour.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Sdk/OnScreenKeyboard.h"
#include "fennick/QBManager.h"

namespace game {

engine::RuntimeRef<Game> QBBehaviour::GAME;
engine::RuntimeRef<DataManager> QBBehaviour::DATAMANAGER;
engine::RuntimeRef<ResourcesManager> QBBehaviour::RESOURCESMANAGER;
engine::RuntimeRef<fennick::QBManager> QBBehaviour::QBMANAGER;
engine::RuntimeRef<Player> QBBehaviour::PLAYER;
engine::RuntimeRef<Cam> QBBehaviour::CAM;

// An override must call this, or the root entry may stay empty. A filled entry is kept.
void QBBehaviour::Awake() {
  if (!QBMANAGER) QBMANAGER = fennick::QBManager::instance;
}

// An override must call this too, or OnDestroyNotQuitting also runs while the game shuts down.
void QBBehaviour::OnApplicationQuit() { isQuitting = true; }

void QBBehaviour::OnDestroy() {
  if (!isQuitting) OnDestroyNotQuitting();
}

engine::RoutineId QBBehaviour::InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme) {
  return Invoke(delay, std::move(lambda), unscaleTIme);
}

engine::RoutineId QBBehaviour::InvokeCallbackRepeating(float delay, float repeatRate, std::function<void()> lambda,
                                                       bool unscaleTIme) {
  return InvokeRepeating(delay, repeatRate, std::move(lambda), unscaleTIme);
}

void QBBehaviour::Display() { gameObject->SetActive(true); }
void QBBehaviour::Hide() { gameObject->SetActive(false); }

// A screen 624 pixels wide gives 0.5; the float divisor keeps the fraction.
float QBBehaviour::ScreenScaleW() { return engine::Screen::width() / 1248.0f; }
float QBBehaviour::ScreenScaleH() { return engine::Screen::height() / 2688.0f; }

bool QBBehaviour::IsTestBuild() { return fennick::QBManager::IsTestBuild(); }

// Outside test builds nothing is logged, but the caller still pays for building the message.
void QBBehaviour::DebugLog(const std::string& message, const engine::Object* context) {
  if (IsTestBuild()) engine::Debug::Log(message, context);
}
void QBBehaviour::DebugLogWarning(const std::string& message, const engine::Object* context) {
  if (IsTestBuild()) engine::Debug::LogWarning(message, context);
}
void QBBehaviour::DebugLogError(const std::string& message, const engine::Object* context) {
  if (IsTestBuild()) engine::Debug::LogError(message, context);
}

void QBBehaviour::OpenKeyboard(std::function<void(const std::string&)> action, const std::string& text,
                               int keyboardType, bool autocorrection, bool multiline, bool secure, bool alert,
                               const std::string& textPlaceholder, int characterLimit) {
  _keyboardAction = std::move(action);
  _keyboard = engine::sdk::OnScreenKeyboard::Open(text, keyboardType, autocorrection, multiline, secure, alert,
                                                   textPlaceholder, characterLimit);
  // 0 means that no keyboard was opened, so action is not called.
  if (_keyboard == 0) return;
  // The routine keeps its own id, since a later OpenKeyboard call overwrites _keyboard.
  int id = _keyboard;
  // Returning true keeps the routine polling while the keyboard is visible. Once it closes, only
  // the status Done delivers the text; any other ending drops it silently.
  StartRoutine([this, id] {
    using K = engine::sdk::OnScreenKeyboard;
    if (K::IsVisible(id)) return true;
    if (K::Status(id) == K::KeyboardStatus::Done && _keyboardAction) _keyboardAction(K::Text(id));
    return false;
  });
}

}  // namespace game
