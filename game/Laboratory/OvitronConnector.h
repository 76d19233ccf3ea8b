#pragma once
// A socket of an Ovitron or a builder (tag "OvitronConnector", a trigger on its own object) holding at most
// one pump. Builders and growth machines meet the pumps only through onPumpChanged, raised after the pump
// changes (and only then).
//
// The socket remembers the tool it received: releasing the socket sends that tool home only while the tool
// still sits in this socket, so a tool that went home and was taken again (to the hand or another socket)
// stays where it is.
#include "engine/Event.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class Ovitron;
class Pump;
class PumpTool;

class OvitronConnector : public QBBehaviour {
 public:
  engine::Ref<Ovitron> ovitron;  // the machine of the socket
  float speed = 0;               // the plugged pump's fluidSpeed; kept when the pump leaves

  Pump* pump() const { return _pump.Get(); }
  // Stores a different pump (a destroyed one counting as none) and then raises onPumpChanged; the same
  // pump again does nothing.
  void SetPump(Pump* value);
  engine::Event<>& onPumpChanged() { return _onPumpChanged; }

  // The machine colours its still-empty screens with the tool's pump's colour.
  void PrepareConnection(PumpTool* pumpTool);
  // pump := the tool's pump (listeners run first), speed := pump.GetFluid(), the machine shows the logos,
  // then the tool moves into the socket.
  void SetConnected(PumpTool* pumpTool);
  // The received tool goes home (when it is still here), then pump := none. Nothing without a pump.
  void SetDisconnected();

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<Pump> _pump;
  engine::Ref<PumpTool> _pumpTool;  // the tool this socket received last
  engine::Event<> _onPumpChanged;
};

}  // namespace game
