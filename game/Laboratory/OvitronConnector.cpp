/*
 * Moves a pump tool into and out of one socket, keeping the pump, its speed and the machine's
 * screens in step. PrepareConnection previews the colour, SetConnected plugs in, and
 * SetDisconnected undoes it.
 */
#include "game/Laboratory/OvitronConnector.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "game/Laboratory/Ovitron.h"
#include "game/Laboratory/Pump.h"
#include "game/Laboratory/PumpTool.h"

namespace game {

static const bool registered = engine::RegisterComponent<OvitronConnector>("OvitronConnector");

void OvitronConnector::VisitFields(engine::FieldVisitor& v) { v.Field("ovitron", ovitron); }

void OvitronConnector::SetPump(Pump* value) {
  if (_pump.Get() == value) return;
  _pump = value;
  _onPumpChanged.Invoke();
}

void OvitronConnector::PrepareConnection(PumpTool* pumpTool) {
  if (Ovitron* machine = ovitron.Get(); machine && pumpTool) machine->SetOvitronScreenColor(pumpTool->pump.Get());
}

void OvitronConnector::SetConnected(PumpTool* pumpTool) {
  if (!pumpTool) return;
  _pumpTool = pumpTool;
  SetPump(pumpTool->pump.Get());
  if (Pump* p = pump()) speed = static_cast<float>(p->GetFluid());
  // Needs the pump stored above, because AddConnector reads it back through pump() to choose the
  // logo.
  if (Ovitron* machine = ovitron.Get()) machine->AddConnector();
  pumpTool->SetConnected(transform);
}

void OvitronConnector::SetDisconnected() {
  Pump* p = pump();
  if (!p) return;
  PumpTool* tool = _pumpTool.Get();
  // The parent check must precede the release, since ReturnPumpTool acts on the pump's tool
  // wherever it is.
  if (tool && tool->transform->parent() == transform) p->ReturnPumpTool();
  _pumpTool = nullptr;
  SetPump(nullptr);
}

}  // namespace game
