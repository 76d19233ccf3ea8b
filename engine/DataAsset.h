#pragma once
// Base of editor-style data assets: a ".asset.json" file {"type": "<registered name>", "fields": {...}},
// loaded once and shared through Resources::Load<T>.
#include "engine/FieldVisitor.h"
#include "engine/Object.h"

namespace engine {

class DataAsset : public Object {
 public:
  virtual void VisitFields(FieldVisitor& /*visitor*/) {}
};

}  // namespace engine
