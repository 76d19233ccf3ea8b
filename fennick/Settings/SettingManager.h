#pragma once
// The settings window, registered in the manager root at creation. Its window comes with the settings
// work; until then no root template carries it, and Show opens nothing.
#include "fennick/Abstracts/BaseManager.h"

namespace fennick {

class SettingManager : public BaseManager {
 public:
  // Opens the settings window.
  virtual void Show();

 protected:
  void Awake() override;
};

}  // namespace fennick
