/*
 * Logs a message for each Show call and ignores the initial value.
 */
#include "fennick/QBRatePopup.h"

#include "engine/Debug.h"
#include "fennick/QBManager.h"

namespace fennick {

void QBRatePopup::Show(int) { engine::Debug::Log("Rating prompt: no window yet; nothing shown", this); }

}  // namespace fennick
