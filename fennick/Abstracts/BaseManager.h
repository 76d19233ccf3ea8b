#pragma once
// Base of every service manager: the static road to the manager root (its value belongs to the current
// run, engine::Runtime) and a destroy hook that is skipped while the application quits.
#include "engine/Behaviour.h"
#include "engine/Runtime.h"

namespace fennick {

class QBManager;

class BaseManager : public engine::Behaviour {
 public:
  // The root; nullptr until the root registers (and after it is gone).
  static QBManager* qbManager() { return QBMANAGER.Get(); }

  bool isQuitting = false;

 protected:
  static void SetQbManager(QBManager* root) { QBMANAGER = root; }
  void OnApplicationQuit() override { isQuitting = true; }
  void OnDestroy() override {
    if (!isQuitting) OnDestroyNotQuitting();
  }
  virtual void OnDestroyNotQuitting() {}

 private:
  static engine::RuntimeRef<QBManager> QBMANAGER;
};

}  // namespace fennick
