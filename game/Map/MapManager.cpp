/*
 * Registers the component and exposes laboratory, pnjAssistante and computeur as named fields; it
 * holds references and runs no logic.
 */
#include "game/Map/MapManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "game/Laboratory/Computeur.h"
#include "game/Laboratory/Laboratory.h"

namespace game {

static const bool registered = engine::RegisterComponent<MapManager>("MapManager");

void MapManager::VisitFields(engine::FieldVisitor& v) {
  v.Field("laboratory", laboratory);
  v.Field("pnjAssistante", pnjAssistante);
  v.Field("computeur", computeur);
}

}  // namespace game
