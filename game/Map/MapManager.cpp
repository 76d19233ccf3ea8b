#include "game/Map/MapManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"

namespace game {

static const bool registered = engine::RegisterComponent<MapManager>("MapManager");

void MapManager::VisitFields(engine::FieldVisitor& v) { v.Field("pnjAssistante", pnjAssistante); }

}  // namespace game
