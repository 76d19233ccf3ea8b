#pragma once
// Notification stub: registers with the root; nothing calls it.
#include <string>

#include "fennick/Abstracts/BaseManager.h"

namespace fennick {

class PushNotificationManager : public BaseManager {
 public:
  std::string GetStatus() const { return ""; }
  void DeleteNotification(const std::string& /*key*/) {}

 protected:
  void Awake() override;
};

}  // namespace fennick
