#pragma once
// The laboratory's growth machine, bought on its pay pad. When every socket holds a pump it grows a fetus in
// 100 steps, each at least 0.005 s x (sum of the plugged pumps' fluidSpeed) of game time and at least one
// frame (with the starting frame, a birth takes at least 101 frames), releases the creature the template
// table chooses for the plugged ingredients at its spawner, and sends every tool home.
//
// Versions: 0 misconfigured (logged; keyless, grows), 1 "OVITRON_V1" (pad always open), 2 "OVITRON_V2",
// 3 "OVITRON_ROBOT" (pad never open, no growth), 4 keyless (pad never open, no growth), 5 keyless (no
// growth), 6 and above keyless. Keyless pads open once the tutorial is finished, except 4.
//
// A combination the table has no creature for is logged as an error; the machine releases nothing and is
// cleaned and stopped as after a birth, so its tools go home.
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/TemplateAsset.h"
#include "game/Laboratory/PayPadHolder.h"
#include "game/Utils/DataManager.h"
#include "game/Utils/DnaType.h"
#include "game/Utils/FacultyType.h"

namespace game {

class Fetus;
class OvitronConnector;
class OvitronScreen;
class Pump;

class Ovitron : public PayPadHolder {
 public:
  int ovitronVersion = 0;
  engine::Ref<Fetus> fetus;  // the growing fetus; none while idle
  engine::Ref<engine::Transform> fetusTarget;
  engine::Ref<engine::Transform> spawner;  // where the creature and the machine's "Poof" effects appear
  std::vector<engine::Ref<OvitronConnector>> ovitronConnectors;
  std::vector<engine::Ref<OvitronScreen>> ovitronScreens;  // one per socket, same order
  std::vector<engine::Ref<engine::GameObject>> fxsBubble;  // shown while a fetus grows
  std::vector<engine::Ref<engine::GameObject>> elements;   // shown once bought
  float fetusProgression = 0;    // percent, 0 to 100 in steps of 1
  float _timePassed = 0;         // seconds in the current step
  float _timeLimit = 0.005f;     // seconds of step time per unit of socket speed
  float _currentTimeLimit = 0.5f;  // seconds of the current step
  bool _connected = false;       // every socket holds a pump

  // Versions 3, 4 and 5 only carry sockets for a builder.
  bool GrowsFetuses() const { return ovitronVersion < 3 || ovitronVersion > 5; }
  std::optional<Station> StoredStation() const override;

  void OnConnectorChanged();
  void AddConnector();
  void SetOvitronScreenColor(Pump* pump);
  float GetFillSpeed() const;
  const engine::TemplateAsset* GetFetus() const;
  // The plugged faculties (Force, Speed, Life, Money, Fire, Water, Leaf) and DNA kinds (Dino, Monster), in
  // socket order.
  void GetIngredients(std::vector<FacultyType>& faculties, std::vector<DnaType>& dnas) const;
  const engine::TemplateAsset* GetCreature() const;
  void StartFetus();
  void Fill();
  void IncreaseProgression();
  void UpdateScreens();
  void SpawnCreature();
  void CleanOvitron();
  void CleanScreens();
  void StopOvitron();

  void SetUnlock() override;
  void Setlock() override;
  bool Gate() const override;
  const char* UnlockSound() const override { return "SpawnLaboratoryItem"; }

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  std::string LoopKey() const;
  engine::Vector3 SpawnerPosition() const;

  std::vector<engine::ScopedConnection> _connectorLinks;
};

}  // namespace game
