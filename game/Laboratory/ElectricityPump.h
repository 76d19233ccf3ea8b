#pragma once
// The zapping loop of an electric pump: quiet while its tool is not plugged, louder while it is.
#include "engine/Event.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class PumpTool;

class ElectricityPump : public QBBehaviour {
 public:
  engine::Ref<PumpTool> pumpTool;  // the tool whose plugs and unplugs it follows

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;

 private:
  std::string LoopKey() const;
  void Play(float volume, float pitch, float maxDistance);

  engine::ScopedConnection _pumping, _stopping;
};

}  // namespace game
