/*
 * Runs a growth machine as a loop driven by its sockets and by Update. A pump change in a socket
 * recomputes _connected; while that holds, Update feeds Fill, which first creates a fetus and
 * afterwards turns elapsed time into percent steps shown on the screens and in the fetus's scale.
 * At 100 the creature is released, the growth state is cleared and the sockets are emptied, which
 * drops _connected again. Socket and screen lists are paired by index. Buying is left to the base
 * class, which calls back for the station, the gate and the two looks.
 */
#include "game/Laboratory/Ovitron.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "fennick/QBManager.h"
#include "fennick/Sound/SoundManager.h"
#include "game/Laboratory/Fetus.h"
#include "game/Laboratory/LabLinks.h"
#include "game/Laboratory/OvitronConnector.h"
#include "game/Laboratory/OvitronScreen.h"
#include "game/Laboratory/Pump.h"

namespace game {

// Its value is not read; the initialiser's call, made during static initialisation, is what
// registers the class under this name.
static const bool registered = engine::RegisterComponent<Ovitron>("Ovitron");

namespace {
const char* const kBubbleLoop = "WaterBubble";

// Enum values are printed as their integers: faculties 2 and 5 with DNA kind 1 give "faculties [2,
// 5], DNA kinds [1]".
std::string Ingredients(const std::vector<FacultyType>& faculties, const std::vector<DnaType>& dnas) {
  std::string text = "faculties [";
  for (size_t i = 0; i < faculties.size(); ++i) text += (i ? ", " : "") + std::to_string(static_cast<int>(faculties[i]));
  text += "], DNA kinds [";
  for (size_t i = 0; i < dnas.size(); ++i) text += (i ? ", " : "") + std::to_string(static_cast<int>(dnas[i]));
  return text + "]";
}
}  // namespace

void Ovitron::VisitFields(engine::FieldVisitor& v) {
  v.Field("ovitronVersion", ovitronVersion);
  v.Field("fetusTarget", fetusTarget);
  v.Field("spawner", spawner);
  v.Field("ovitronConnectors", ovitronConnectors);
  v.Field("ovitronScreens", ovitronScreens);
  v.Field("fxsBubble", fxsBubble);
  PayPadHolder::VisitFields(v);
  v.Field("elements", elements);
}

// The instance id gives each machine its own key, so pausing one bubble loop does not name another
// machine's.
std::string Ovitron::LoopKey() const { return std::to_string(GetInstanceID()); }

engine::Vector3 Ovitron::SpawnerPosition() const {
  engine::Transform* s = spawner.Get();
  return s ? s->position() : transform->position();
}

// ---- Pay pad ----------------------------------------------------------------------------------------------

std::optional<Station> Ovitron::StoredStation() const {
  switch (ovitronVersion) {
    case 1: return Station::OvitronV1;
    case 2: return Station::OvitronV2;
    case 3: return Station::OvitronRobot;
    default: return std::nullopt;
  }
}

// Without a progress store the versions that wait for the tutorial stay shut.
bool Ovitron::Gate() const {
  if (ovitronVersion == 3 || ovitronVersion == 4) return false;
  if (ovitronVersion == 1) return true;
  const DataManager* data = DATAMANAGER.Get();
  return data && data->IsTutorialFinished();
}

// Runs both at start-up for a machine already bought and at the last coin, so the growth state is
// cleared in either case.
void Ovitron::SetUnlock() {
  ShowBought(elements, SpawnerPosition());
  CleanOvitron();
}

void Ovitron::Setlock() {
  LockedPrice();
  HideBought(elements);
}

// ---- Sockets and screens ----------------------------------------------------------------------------------

void Ovitron::Start() {
  if (ovitronVersion == 0) engine::Debug::LogError("You have to specify an ovitron version.", this);
  StartUpPad();
  // The links go into a member because a local ScopedConnection would end with this function.
  for (const auto& ref : ovitronConnectors)
    if (OvitronConnector* c = ref.Get()) _connectorLinks.push_back(c->onPumpChanged().Connect(this, &Ovitron::OnConnectorChanged));
}

void Ovitron::OnConnectorChanged() {
  // One empty or missing socket is enough to clear the flag, so growth pauses as soon as a pump
  // leaves.
  bool all = true;
  for (const auto& ref : ovitronConnectors) {
    OvitronConnector* c = ref.Get();
    if (!c || !c->pump()) all = false;
  }
  _connected = all;
}

void Ovitron::AddConnector() {
  // Screen i belongs to socket i; with lists of different lengths the pairing means nothing, so no
  // screen is touched.
  if (ovitronScreens.size() != ovitronConnectors.size()) return;
  for (size_t i = 0; i < ovitronConnectors.size(); ++i) {
    OvitronConnector* c = ovitronConnectors[i].Get();
    Pump* p = c ? c->pump() : nullptr;
    OvitronScreen* screen = ovitronScreens[i].Get();
    if (!p || !screen) continue;
    screen->facultyType = p->facultyType;
    screen->dnaType = p->dnaType;
    screen->SetfacultyTypeLogo();
  }
}

void Ovitron::SetOvitronScreenColor(Pump* pump) {
  if (!pump || ovitronScreens.size() != ovitronConnectors.size()) return;
  const engine::Color color = pump->GetFluidColor();
  for (size_t i = 0; i < ovitronConnectors.size(); ++i) {
    OvitronConnector* c = ovitronConnectors[i].Get();
    // A screen whose socket is filled keeps its colour; all the empty ones take the arriving
    // pump's, since the target socket is not passed in.
    if (c && c->pump()) continue;
    if (OvitronScreen* screen = ovitronScreens[i].Get()) screen->SetLoadColor(color);
  }
}

float Ovitron::GetFillSpeed() const {
  float sum = 0;
  for (const auto& ref : ovitronConnectors)
    if (const OvitronConnector* c = ref.Get()) sum += c->speed;
  return sum;
}

const engine::TemplateAsset* Ovitron::GetFetus() const {
  // A single Dino pump among the sockets is enough to select the dino fetus.
  bool dino = false;
  for (const auto& ref : ovitronConnectors) {
    const OvitronConnector* c = ref.Get();
    if (const Pump* p = c ? c->pump() : nullptr; p && p->dnaType == DnaType::Dino) dino = true;
  }
  return LabLinks::Fetus(dino);
}

void Ovitron::GetIngredients(std::vector<FacultyType>& faculties, std::vector<DnaType>& dnas) const {
  faculties.clear();
  dnas.clear();
  using F = FacultyType;
  for (const auto& ref : ovitronConnectors) {
    const OvitronConnector* c = ref.Get();
    const Pump* p = c ? c->pump() : nullptr;
    if (!p) continue;
    // Faculties outside this list add nothing, so a Dino pump with faculty Placebo contributes
    // only its DNA kind. Duplicates are kept: two Force pumps give Force twice.
    switch (p->facultyType) {
      case F::Force: case F::Speed: case F::Life: case F::Money: case F::Fire: case F::Water: case F::Leaf:
        faculties.push_back(p->facultyType);
        break;
      default: break;
    }
    if (p->dnaType == DnaType::Dino || p->dnaType == DnaType::Monster) dnas.push_back(p->dnaType);
  }
}

const engine::TemplateAsset* Ovitron::GetCreature() const {
  std::vector<FacultyType> faculties;
  std::vector<DnaType> dnas;
  GetIngredients(faculties, dnas);
  return LabLinks::Creature(faculties, dnas);
}

// ---- Growth -----------------------------------------------------------------------------------------------

void Ovitron::Update() {
  if (GrowsFetuses() && _connected) Fill();
  // Tested after Fill, so the step that reaches 100 releases the creature in the same frame.
  if (fetusProgression >= 100) SpawnCreature();
}

void Ovitron::Fill() {
  if (!fetus) {
    StartFetus();  // the starting frame counts no step
    return;
  }
  _timePassed += engine::Time::deltaTime();
  if (_timePassed >= _currentTimeLimit) {
    // Time beyond the limit is dropped, so a frame makes at most one step: with a limit of 0.03 s,
    // a 0.1 s frame still adds 1 percent.
    _timePassed = 0;
    IncreaseProgression();
  }
}

void Ovitron::StartFetus() {
  // Fixed once per fetus: socket speeds 2 and 4 give 0.005 x 6 = 0.03 s per step, and a speed that
  // changes during growth counts only from the next fetus.
  _currentTimeLimit = _timeLimit * GetFillSpeed();
  for (const auto& ref : fxsBubble)
    if (engine::GameObject* fx = ref.Get()) fx->SetActive(true);
  engine::Transform* target = fetusTarget.Get();
  const engine::Vector3 at = target ? target->position() : transform->position();
  const engine::Quaternion turn = target ? target->rotation() : transform->rotation();
  engine::GameObject* grown = nullptr;
  if (const engine::TemplateAsset* tpl = GetFetus()) grown = gameObject->world->Instantiate(tpl, &at, &turn);
  Fetus* f = grown ? grown->GetComponent<Fetus>() : nullptr;
  if (!f) {
    // Growth goes on around a bare fetus, so the machine still completes and releases its tools.
    engine::Debug::LogError("Ovitron '" + gameObject->name + "' has no fetus template with a Fetus; growing an empty one", this);
    // A template instance without a Fetus component is removed first, so it does not stay beside
    // its replacement.
    if (grown) engine::Destroy(grown);
    grown = gameObject->world->CreateGameObject("Fetus");
    grown->transform()->SetPositionAndRotation(at, turn);
    f = grown->AddComponent<Fetus>();
  }
  fetus = f;
  if (fennick::SoundManager* s = LabLinks::Sound())
    s->PlayEffect(kBubbleLoop, 0.1f, 1.0f, transform, 25.0f, true, LoopKey(), 0.03f);
  // Starts invisible; the first progress step gives it one hundredth of maxScale.
  grown->transform()->SetLocalScale(engine::Vector3(0));
  grown->transform()->SetParent(target, true);
}

void Ovitron::IncreaseProgression() {
  // Whole steps are exact in a float, so the hundredth one lands on 100 precisely.
  fetusProgression += 1;
  UpdateScreens();
  if (Fetus* f = fetus.Get()) f->transform->SetLocalScale(f->maxScale * fetusProgression / 100.0f);
}

void Ovitron::UpdateScreens() {
  for (const auto& ref : ovitronScreens)
    if (OvitronScreen* screen = ref.Get()) screen->UpdateFetusLoad(fetusProgression);
}

void Ovitron::SpawnCreature() {
  fennick::SoundManager* sound = LabLinks::Sound();
  // Playing passes the name and the key separately, but pausing takes them joined: id 42 gives
  // "WaterBubble42". Both calls must use the same LoopKey.
  if (sound) sound->PauseEffect(kBubbleLoop + LoopKey());
  std::vector<FacultyType> faculties;
  std::vector<DnaType> dnas;
  // Must be read before StopOvitron, which empties the sockets the ingredients come from. The
  // lists are kept here because the error message needs them too.
  GetIngredients(faculties, dnas);
  const engine::TemplateAsset* creature = LabLinks::Creature(faculties, dnas);
  if (creature) {
    const engine::Vector3 at = SpawnerPosition();
    const engine::Quaternion turn = spawner ? spawner->rotation() : transform->rotation();
    LabLinks::Poof(at);
    gameObject->world->Instantiate(creature, &at, &turn);
  } else {
    engine::Debug::LogError("Ovitron '" + gameObject->name + "' has no creature template for " +
                                Ingredients(faculties, dnas) + "; releasing nothing and sending the tools home",
                            this);
  }
  // Resetting the progress here keeps the next Update from releasing a second creature.
  CleanOvitron();
  StopOvitron();
  if (creature && sound)
    sound->PlayEffect("SpawnCreature", 0.3f, engine::Random::Range(1.0f, 1.2f), transform, 50.0f, false, "", 0.03f);
}

void Ovitron::CleanOvitron() {
  for (const auto& ref : fxsBubble)
    if (engine::GameObject* fx = ref.Get()) fx->SetActive(false);
  CleanScreens();
  fetusProgression = 0;
  if (Fetus* f = fetus.Get()) engine::Destroy(f->gameObject);
  // Fill takes an empty reference as the sign to start a new fetus, so it is cleared along with
  // the object.
  fetus = nullptr;
}

void Ovitron::CleanScreens() {
  for (const auto& ref : ovitronScreens)
    if (OvitronScreen* screen = ref.Get()) screen->Clean();
}

// Each emptied socket raises its change event, and OnConnectorChanged then clears _connected, so
// no new fetus starts until all sockets are filled again.
void Ovitron::StopOvitron() {
  for (const auto& ref : ovitronConnectors)
    if (OvitronConnector* c = ref.Get()) c->SetDisconnected();
}

}  // namespace game
