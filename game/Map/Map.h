#pragma once
// Marks the root object of a level-map template.
#include "game/Utils/QBBehaviour.h"

namespace game {

class Map : public QBBehaviour {};

}  // namespace game
