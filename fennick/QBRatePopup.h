#pragma once
// The store-rating prompt shown by the game HUD after the early levels. Its window comes with the prompt's
// own work; until then Show opens nothing, as for a prompt already done, and onComplete is never raised.
#include "engine/Event.h"
#include "fennick/Abstracts/BaseManager.h"

namespace fennick {

class QBRatePopup : public BaseManager {
 public:
  // Outcome: true after a submitted rating or feedback, false after closing.
  engine::Event<bool> onComplete;

  // Opens the prompt unless it is done or, with showOnce, already shown.
  virtual void Show(int initialValue = -1);
};

}  // namespace fennick
