/*
 * Supplies one faculty or DNA kind to a socket through a tool on a hose. Its configuration selects
 * the stored station, the fluid colour and the gate, while PayPadHolder handles the purchase.
 * GetFluid starts the visible flow when the tool is plugged in, and ReturnPumpTool stops it and
 * sends the tool back.
 */
#include "game/Laboratory/Pump.h"

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Rope/Rope.h"
#include "game/Laboratory/LabLinks.h"
#include "game/Laboratory/PumpTool.h"

namespace game {

static const bool registered = engine::RegisterComponent<Pump>("Pump");

void Pump::VisitFields(engine::FieldVisitor& v) {
  v.Field("pumpToolTarget", pumpToolTarget);
  v.Field("pumpTool", pumpTool);
  v.Field("isElectric", isElectric);
  v.Field("isTesla", isTesla);
  v.Field("isSolar", isSolar);
  v.Field("hoseRope", hoseRope);
  PayPadHolder::VisitFields(v);
  v.Field("elements", elements);
  v.Field("facultyType", facultyType);
  v.Field("dnaType", dnaType);
  v.Field("fluidSpeed", fluidSpeed);
}

std::optional<Station> Pump::StoredStation() const {
  // DNA is tested before the faculty and power type, so a Dino pump maps to the same station
  // whether electric, tesla, solar or plain.
  if (dnaType == DnaType::Dino) return Station::PumpDino;
  if (dnaType == DnaType::Monster) return Station::PumpMonster;
  using F = FacultyType;
  const F f = facultyType;
  if (isElectric) {
    if (f == F::Force) return Station::ElectricPumpForce;
    if (f == F::Speed) return Station::ElectricPumpSpeed;
    if (f == F::Life) return Station::ElectricPumpLife;
    // The same station as the plain money pump below, so both share one unlock flag and one price.
    if (f == F::Money) return Station::PumpMoney;
  } else if (isTesla) {
    if (f == F::Force) return Station::TeslaPumpForce;
    if (f == F::Speed) return Station::TeslaPumpSpeed;
    if (f == F::Life) return Station::TeslaPumpLife;
  } else if (isSolar) {
    if (f == F::Fire) return Station::SolarPumpFire;
    if (f == F::Water) return Station::SolarPumpWater;
    if (f == F::Leaf) return Station::SolarPumpLeaf;
  } else {
    if (f == F::Force) return Station::PumpForce;
    if (f == F::Speed) return Station::PumpSpeed;
    if (f == F::Life) return Station::PumpLife;
    if (f == F::Money) return Station::PumpMoney;
  }
  // Combinations not listed, such as a tesla pump for Money, have no station and so store no
  // progress.
  return std::nullopt;
}

bool Pump::Gate() const {
  // Force pumps can be bought during the tutorial; others wait until it is finished.
  if (facultyType == FacultyType::Force) return true;
  const DataManager* data = DATAMANAGER.Get();
  return data && data->IsTutorialFinished();
}

void Pump::Start() {
  if (facultyType == FacultyType::Placebo && dnaType == DnaType::Placebo)
    engine::Debug::LogError("Pump configuration error, can't DNA & faculty placebo type.", this);
  if (facultyType != FacultyType::Placebo && dnaType != DnaType::Placebo)
    engine::Debug::LogError("Pump configuration error, can't DNA & faculty different to placebo type.", this);
  SetFluidSpeed(0);
  StartUpPad();
}

void Pump::FixedUpdate() {
  engine::Rope* rope = hoseRope.Get();
  PumpTool* tool = pumpTool.Get();
  if (!rope || !tool) return;
  // Lengthens the hose with the distance to the tool: 10 units apart gives 0.8 x 10 + 0.5 = 8.5,
  // and 0.5 remains at distance zero.
  rope->stretchingScale = 0.8f * glm::distance(transform->position(), tool->transform->position()) + 0.5f;
}

// Not a plain getter: it also starts the flow in the hose. The returned value is the configured
// fluidSpeed, independent of the rope's flow speed.
int Pump::GetFluid() {
  SetFluidSpeed(static_cast<int>(HOSE_FLOW_SPEED));
  return fluidSpeed;
}

engine::Color Pump::GetFluidColor() const {
  return facultyType != FacultyType::Placebo ? LabLinks::FacultyColor(facultyType) : LabLinks::DnaColor(dnaType);
}

void Pump::ReturnPumpTool() {
  // Stops the flow even if the tool no longer exists.
  SetFluidSpeed(0);
  if (PumpTool* tool = pumpTool.Get()) tool->SetDisconnected();
}

// Changes the rope's flow only; the fluidSpeed field that sets growth time is untouched.
void Pump::SetFluidSpeed(int speed) {
  if (engine::Rope* rope = hoseRope.Get()) rope->flowSpeed = static_cast<float>(speed);
}

void Pump::SetUnlock() { ShowBought(elements, transform->position()); }

void Pump::Setlock() {
  LockedPrice();
  HideBought(elements);
}

}  // namespace game
