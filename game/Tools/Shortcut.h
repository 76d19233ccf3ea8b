#pragma once
// A marker component without behaviour, placed on scene objects by the designers.
#include "game/Utils/QBBehaviour.h"

namespace game {

class Shortcut : public QBBehaviour {};

}  // namespace game
