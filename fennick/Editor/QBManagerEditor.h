#pragma once
// Edit-mode companion of the manager root, kept on the root's object so root templates that carry it load.
// It has no behaviour in the game.
#include "engine/Component.h"

namespace fennick {

class QBManagerEditor final : public engine::Component {};

}  // namespace fennick
