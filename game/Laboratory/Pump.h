#pragma once
// A laboratory station supplying one ingredient, a faculty or a DNA kind, bought on its pay pad. It owns a
// hose tool at the end of a rope; the hose stretches with the distance to the tool (0.8 x distance + 0.5)
// every physics step, and its liquid flows (speed 5) while the tool is plugged.
//
// Stored keys: a DNA pump (Dino, Monster) keeps its flag and price under its DNA key whatever its family;
// any other pump under the key of its family (electric, tesla, solar, plain: the first flag set) and
// faculty. A combination with no key stores nothing. The pump reads and writes the same one key.
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "game/Laboratory/PayPadHolder.h"
#include "game/Utils/DataManager.h"
#include "game/Utils/DnaType.h"
#include "game/Utils/FacultyType.h"

namespace engine {
class Rope;
}

namespace game {

class PumpTool;

class Pump : public PayPadHolder {
 public:
  static constexpr float HOSE_FLOW_SPEED = 5;  // world units per second while plugged

  engine::Ref<engine::Transform> pumpToolTarget;  // the tool's home socket
  engine::Ref<PumpTool> pumpTool;
  bool isElectric = false, isTesla = false, isSolar = false;  // family
  engine::Ref<engine::Rope> hoseRope;   // the hose between pump and tool (its flow is the hose pump)
  std::vector<engine::Ref<engine::GameObject>> elements;  // shown once bought
  FacultyType facultyType = FacultyType::Placebo;
  DnaType dnaType = DnaType::Placebo;
  int fluidSpeed = 0;  // the pump's weight in an Ovitron's step time

  // The station whose flag and price this pump keeps; none for a combination without keys.
  std::optional<Station> StoredStation() const override;

  // The hose flows at 5; the pump's fluidSpeed.
  int GetFluid();
  // The faculty's colour, or the DNA kind's for a faculty Placebo.
  engine::Color GetFluidColor() const;
  // The hose stops flowing and the tool goes home.
  void ReturnPumpTool();
  void SetFluidSpeed(int speed);

  void SetUnlock() override;
  void Setlock() override;
  bool Gate() const override;  // Force: always; else once the tutorial is finished
  const char* UnlockSound() const override { return "SpawnLaboratoryItem"; }

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
