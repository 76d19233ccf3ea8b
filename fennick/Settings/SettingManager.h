#pragma once
// The settings window. Its window comes with the settings work; until then Show opens nothing.
#include "fennick/Abstracts/BaseManager.h"

namespace fennick {

class SettingManager : public BaseManager {
 public:
  // Opens the settings window.
  void Show();
};

}  // namespace fennick
