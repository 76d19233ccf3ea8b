#pragma once
// Interface of an install-attribution back-end.
#include <string>

#include "fennick/Abstracts/BaseManager.h"

namespace fennick {

class MmpBaseManager : public BaseManager {
 public:
  virtual void Init() {}
  virtual void SendEvent(const std::string& /*eventName*/) {}
  virtual void SetConsent(bool /*consent*/) {}
};

}  // namespace fennick
