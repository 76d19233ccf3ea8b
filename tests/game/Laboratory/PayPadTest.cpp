// The pay-pad procedure shared by the stations: price, stored price and flag, gate, balance, start-up
// variants; the pumps' and Ovitrons' keys and gates. Unit tests: balances, stored prices and the tutorial
// flag are set by hand, skipping the coins and the tutorial.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/game/LabWorld.h"

namespace {

using namespace labtest;
using game::PayPadHolder;
using game::Station;

// A holder whose variation points are set by the test; it records the order of the unlocking steps.
struct PadProbe : PayPadHolder {
  // An empty value stands for a pad without a storage key.
  std::optional<Station> station = Station::PumpForce;
  StartUp variant = StartUp::A;
  bool gate = true;
  std::vector<std::string> steps;
  // When null, the recorded step shows -1 sounds, which cannot be mistaken for a real count.
  const engine::RecordingAudioBackend* audio = nullptr;
  int looks = 0;

  std::optional<Station> StoredStation() const override { return station; }
  // The step is recorded before the base method runs, so the list shows the order in which the pad
  // makes its calls.
  void SetDataManagerUnlock() override {
    steps.push_back("flag");
    PayPadHolder::SetDataManagerUnlock();
  }
  // Earlier coins store a price too, but the step is recorded only once the price has reached 0 or
  // less. Noting the sounds played so far shows whether the unlock sound came before this store.
  void SetDataManagerCost(int value) override {
    if (cost <= 0) {
      // Play and PlayOneShot are added together, so the check does not depend on which of the two
      // starts the sound.
      const int sounds = audio ? audio->Count("SpawnLaboratoryItem", engine::AudioRequestKind::Play) +
                                     audio->Count("SpawnLaboratoryItem", engine::AudioRequestKind::PlayOneShot)
                               : -1;
      steps.push_back("price after " + std::to_string(sounds) + " sound");
    }
    PayPadHolder::SetDataManagerCost(value);
  }
  // The look is only counted, so a test can tell an unlock that shows itself from one that just
  // stores its flag.
  void SetUnlock() override {
    steps.push_back("look");
    ++looks;
  }
  void Setlock() override { LockedPrice(); }
  bool Gate() const override { return gate; }
  const char* UnlockSound() const override { return "SpawnLaboratoryItem"; }
  StartUp StartUpVariant() const override { return variant; }
  // The start-up procedure reads the variation points here, so they must be set before the pad
  // becomes active.
  void Start() override { StartUpPad(); }
};

// Adds a maker of probe pads to the shared laboratory fixture; tests of real pumps and machines
// use that fixture's own makers.
class PayPadTest : public LabTest {
 protected:
  PadProbe* MakeProbe(PayPadHolder::StartUp variant, int price, std::optional<Station> station, bool gate) {
    // Created inactive so that Start does not run while the fields are still at their defaults;
    // SetActive at the end lets it run with the values of the test.
    GameObject* o = world->CreateGameObject("Pad", nullptr, false);
    o->transform()->SetPosition(Vector3(0, 0, 20));
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    auto* probe = o->AddComponent<PadProbe>();
    probe->variant = variant;
    probe->cost = price;
    probe->station = station;
    probe->gate = gate;
    probe->audio = audio;
    probe->tCost = o->AddComponent<engine::ui::TextMesh>();
    probe->buyCanvas = o;
    o->SetActive(true);
    return probe;
  }
};

TEST_F(PayPadTest, PriceStoredStateGateAndBalance) {
  using V = PayPadHolder::StartUp;
  // One row sets the pad and wallet, then gives the state expected after standing on it. A stored
  // price of -1 means that no price is stored, both before and after.
  struct Case {
    const char* what;
    V variant;
    int price, storedPrice;
    bool storedFlag, gate;
    int balance;
    // after standing 8 physics steps
    int taken;
    const char* shown;
    bool flag;
    int storedAfter, looks;
    // Last and defaulted, so rows for pads with a key can leave it out.
    bool keyless = false;
  };
  // A coin is taken first and the price is compared afterwards, so a price of 0 ends at -1: stored
  // 0 takes one coin and shows -1. A short wallet of 2 against a price of 3 leaves 1 and no flag.
  // At price 0 variant A stores the flag at start without the look, while B waits for a coin. The
  // keyless pad also ends at -1 after one coin, whatever its configured price, and stores nothing.
  const Case cases[] = {
      {"pays down to unlock", V::A, 3, -1, false, true, 10, 3, "0", true, 0, 1},
      {"stored price replaces the configured one", V::A, 3, 1, false, true, 10, 1, "0", true, 0, 1},
      {"stored 0 counts as a price", V::A, 5, 0, false, true, 10, 1, "-1", true, -1, 1},
      {"closed gate takes nothing", V::A, 3, -1, false, false, 10, 0, "3", false, -1, 0},
      {"empty wallet takes nothing", V::A, 3, -1, false, true, 0, 0, "3", false, -1, 0},
      {"short wallet pays part", V::A, 3, -1, false, true, 2, 2, "1", false, 1, 0},
      {"stored flag starts unlocked", V::A, 3, -1, true, true, 10, 0, "", true, -1, 1},
      {"free start stores the flag only", V::A, 0, -1, false, true, 10, 0, "", true, -1, 0},
      {"keyless pad pays once", V::A, 3, -1, false, true, 10, 1, "-1", false, -1, 1, true},
      {"B: price 0 shows 0, first coin unlocks", V::B, 0, -1, false, true, 10, 1, "-1", true, -1, 1},
      {"B: stored flag", V::B, 3, -1, true, true, 10, 0, "3", true, -1, 1},
      {"B: stored price", V::B, 3, 2, false, true, 10, 2, "0", true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one store and one character, so flags, prices and coins of the row before are
    // cleared first.
    store.DeleteAll();
    character->money = 0;
    // Stored values go in before the pad is made, because its start is what reads them.
    if (c.storedFlag) data->SetPumpForceUnlocked();
    if (c.storedPrice >= 0) data->SetPumpForceCost(c.storedPrice);
    SetBalance(c.balance);
    PadProbe* probe = MakeProbe(c.variant, c.price, c.keyless ? std::nullopt : std::optional(Station::PumpForce), c.gate);
    Frames(1);
    StandOn(probe);
    // The dearest row that can be paid costs 3, so 8 steps leave spare ones in which an unlocked
    // pad must take nothing more.
    PhysicsStepsOf(8);
    EXPECT_EQ(c.balance - character->money, c.taken);
    EXPECT_EQ(probe->tCost->text, c.shown);
    EXPECT_EQ(data->IsPumpForceUnlocked(), c.flag);
    EXPECT_EQ(data->GetPumpForceCost(), c.storedAfter);
    EXPECT_EQ(probe->looks, c.looks);
    // The stored balance has to match the carried one after the last coin.
    EXPECT_EQ(data->GetMoney(), character->money);
    // The model leaves while the pad still exists, and the pad is gone before the next row puts a
    // new one in the same place.
    WalkAway();
    PhysicsStepsOf(1);
    engine::Destroy(probe->gameObject);
    Frames(1);
  }
}

// The model carries a solid capsule and two trigger spheres; standing on the pad still pays one coin per
// physics step (the balance set by hand: this unit test skips the coins).
TEST_F(PayPadTest, OneCoinPerPhysicsStepWhateverCollidersTheModelCarries) {
  auto* second = model->AddComponent<engine::SphereCollider>();
  second->isTrigger = true;
  second->radius = 0.7f;
  second->center = Vector3(0, 0.9f, 0);
  SetBalance(50);
  PadProbe* probe = MakeProbe(PayPadHolder::StartUp::A, 50, Station::PumpForce, true);
  Frames(1);
  StandOn(probe);
  PhysicsStepsOf(1);  // the step that finds the model on the pad
  // Twenty of the 50 coins are paid, so the pad stays locked throughout; wallet and stored price
  // fall together, both to 49 after the first step and 30 after the last.
  for (int step = 1; step <= 20; ++step) {
    PhysicsStepsOf(1);
    EXPECT_EQ(character->money, 50 - step) << "after " << step << " steps";
    EXPECT_EQ(data->GetPumpForceCost(), 50 - step);
  }
}

TEST_F(PayPadTest, UnlockingCoinStoresTheFlagBeforeTheLookAndThePriceAfterTheSound) {
  SetBalance(5);
  PadProbe* probe = MakeProbe(PayPadHolder::StartUp::A, 1, Station::PumpForce, true);
  Frames(1);
  StandOn(probe);
  // One step finds the model and one takes the single coin; the third must change nothing.
  PhysicsStepsOf(3);
  // The flag is stored first and the price last, so the exact list fails if a step is moved,
  // dropped or repeated.
  EXPECT_EQ(probe->steps, (std::vector<std::string>{"flag", "look", "price after 1 sound"}));
  EXPECT_EQ(StoredInt("PUMP_FORCE"), 1);
  EXPECT_EQ(StoredInt("PUMP_FORCE_COST"), 0);
  EXPECT_EQ(character->money, 4);
  EXPECT_EQ(Played("GiveMoney"), 1);
}

// A coin changes two stored values (the balance and the remaining price), the unlocking coin three (the
// flag too). The process is killed as a coin's balance is written: no coin is lost or half paid.
TEST_F(PayPadTest, AProcessKilledWhileACoinIsStoredLosesNoCoin) {
  // The stored values are those expected after the process has died; a price of -1 means that none
  // was written.
  struct Case {
    const char* what;
    int price, killedAtCoin;
    int storedMoney, storedPrice;
    bool flag;
  };
  // The killed coin must leave no trace, so the state is that of the coins before it. At the third
  // coin two are stored: 10 - 2 = 8 in the wallet and 5 - 2 = 3 on the price. At the unlocking
  // coin one is stored, leaving 9 and 1 with no flag.
  const Case cases[] = {
      {"the first coin", 5, 1, 10, -1, false},
      {"the third coin", 5, 3, 8, 3, false},
      {"the unlocking coin", 2, 2, 9, 1, false},
  };
  // The process id in the name keeps test runs going on at the same time out of each other's
  // directory.
  const std::filesystem::path dir =
      std::filesystem::path(OVITRON_TEST_TMP) / ("PayPadKill-" + std::to_string(getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir);
    // The child works on its own copy of the fixture, so its death leaves the world and store of
    // the test process as they were.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // _exit ends the child without going back into the test runner, and its own code tells this
      // failure from the others.
      if (!store.Open(dir)) _exit(2);
      SetBalance(10);
      game::Pump* pump = MakePump({.cost = c.price});
      Frames(1);
      int coins = 0;
      // Set after SetBalance, so that putting the 10 coins in the wallet is not counted as a coin.
      store.SetWriteHook([&](std::string_view key) {
        // SIGKILL cannot be caught, so no handler or destructor gets to finish the write.
        if (key == "MONEY1" && ++coins == c.killedAtCoin) raise(SIGKILL);
      });
      StandOn(pump);
      PhysicsStepsOf(10);
      _exit(3);  // never killed
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Exit codes 2 and 3 both fail here, so the stored values are compared only when the kill
    // really happened.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended with status " << status;
    // A new store reads the directory from disk, as the next launch of the game would.
    engine::KeyValueStore after;
    ASSERT_TRUE(after.Open(dir));
    EXPECT_EQ(after.GetInt("MONEY1"), c.storedMoney);
    EXPECT_EQ(after.GetInt("PUMP_FORCE_COST1", -1), c.storedPrice);
    EXPECT_EQ(after.GetInt("PUMP_FORCE1") == 1, c.flag);
    after.Close();
  }
  std::filesystem::remove_all(dir);
}

TEST_F(PayPadTest, PumpKeysAndGates) {
  struct Case {
    FacultyType faculty;
    DnaType dna;
    bool electric, tesla, solar;
    std::optional<Station> station;
    bool gateBeforeTutorial;
  };
  using F = FacultyType;
  using D = DnaType;
  // A DNA type decides the key before the faculty does, and the electric, tesla and solar flags do
  // not change a DNA key. The gate follows the faculty instead: before the tutorial ends it is
  // open in the Force rows, including the one whose key is PumpDino.
  const Case cases[] = {
      {F::Force, D::Placebo, false, false, false, Station::PumpForce, true},
      {F::Speed, D::Placebo, false, false, false, Station::PumpSpeed, false},
      {F::Money, D::Placebo, false, false, false, Station::PumpMoney, false},
      {F::Money, D::Placebo, true, false, false, Station::PumpMoney, false},  // the money pumps share a key
      {F::Force, D::Placebo, true, false, false, Station::ElectricPumpForce, true},
      {F::Life, D::Placebo, false, true, false, Station::TeslaPumpLife, false},
      {F::Money, D::Placebo, false, true, false, std::nullopt, false},
      {F::Fire, D::Placebo, false, false, true, Station::SolarPumpFire, false},
      {F::Fire, D::Placebo, false, false, false, std::nullopt, false},
      {F::Placebo, D::Dino, true, false, false, Station::PumpDino, false},
      {F::Placebo, D::Monster, false, false, true, Station::PumpMonster, false},
      {F::Force, D::Dino, false, false, false, Station::PumpDino, true},  // misconfigured: the DNA key only
  };
  // One pump is enough: the key and the gate are worked out from its fields at each call, so
  // changing them needs no restart.
  game::Pump* pump = MakePump({});
  for (const Case& c : cases) {
    pump->facultyType = c.faculty;
    pump->dnaType = c.dna;
    pump->isElectric = c.electric;
    pump->isTesla = c.tesla;
    pump->isSolar = c.solar;
    EXPECT_EQ(pump->StoredStation(), c.station) << static_cast<int>(c.faculty) << "/" << static_cast<int>(c.dna);
    EXPECT_EQ(pump->Gate(), c.gateBeforeTutorial);
  }
  data->SetTutorialFinished();
  EXPECT_TRUE(pump->Gate());
}

TEST_F(PayPadTest, AFacultyAndDnaPumpLogsAndWritesOnlyTheKeyItReads) {
  SetBalance(10);
  game::Pump* pump = MakePump({.faculty = FacultyType::Force, .dna = DnaType::Dino, .cost = 2});
  Frames(1);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error, "Pump configuration error, can't DNA & faculty different to placebo type."), 1);
  StandOn(pump);
  // One step to find the model and two paid coins, with one to spare: 10 - 2 leaves 8.
  PhysicsStepsOf(4);
  EXPECT_EQ(StoredInt("PUMP_DINO"), 1);
  EXPECT_EQ(StoredInt("PUMP_DINO_COST"), 0);
  // HasKey is given the full key with its trailing 1, while StoredInt takes the name without it.
  EXPECT_FALSE(store.HasKey("PUMP_FORCE1"));
  EXPECT_FALSE(store.HasKey("PUMP_FORCE_COST1"));
  EXPECT_EQ(character->money, 8);
}

TEST_F(PayPadTest, APlaceboPumpLogsAndKeepsRunning) {
  game::Pump* pump = MakePump({.faculty = FacultyType::Placebo});
  Frames(1);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error, "Pump configuration error, can't DNA & faculty placebo type."), 1);
  // Without a faculty or DNA there is nothing to name a key, so the pump has no station.
  EXPECT_FALSE(pump->StoredStation());
}

TEST_F(PayPadTest, PumpUnlockShowsItsElementsWithAPoofEach) {
  SetBalance(30);
  game::Pump* pump = MakePump({.cost = 20}, "Locked");
  GameObject* body = world->CreateGameObject("Body", pump->transform);
  GameObject* socket = world->CreateGameObject("Socket", pump->transform);
  // The elements are linked before the first frame, since that frame hides them.
  pump->elements = {body, socket};
  Frames(1);  // first frame: locked look
  EXPECT_FALSE(body->activeSelf());
  EXPECT_TRUE(pump->buyCanvas->activeSelf());
  EXPECT_EQ(pump->tCost->text, "20");
  StandOn(pump);
  // One step finds the model and 20 pay the price; the other 4 must take nothing, so 30 - 20 = 10
  // coins remain.
  PhysicsStepsOf(25);
  EXPECT_EQ(character->money, 10);
  EXPECT_TRUE(body->activeSelf() && socket->activeSelf());
  EXPECT_FALSE(pump->buyCanvas->activeSelf());
  // Two elements give two poofs, but the unlock sound below plays once for the whole pump.
  EXPECT_EQ(Poofs(), 2);
  EXPECT_EQ(StoredInt("PUMP_FORCE"), 1);
  EXPECT_EQ(Played("SpawnLaboratoryItem"), 1);
}

TEST_F(PayPadTest, OvitronVersionsKeysGatesAndGrowth) {
  struct Case {
    int version;
    std::optional<Station> station;
    bool gateBefore, gateAfter, grows;
  };
  // Having a key, opening the gate and growing are independent: version 5 has no key and its gate
  // opens after the tutorial, yet it does not grow, and version 3 has a key but its gate stays
  // closed in both states.
  const Case cases[] = {
      {0, std::nullopt, false, true, true},         {1, Station::OvitronV1, true, true, true},
      {2, Station::OvitronV2, false, true, true},   {3, Station::OvitronRobot, false, false, false},
      {4, std::nullopt, false, false, false},       {5, std::nullopt, false, true, false},
      {6, std::nullopt, false, true, true},
  };
  game::Ovitron* machine = MakeOvitron(1, 1);
  // The order matters, because the tutorial flag is set in the second round and not taken back.
  for (bool tutorial : {false, true}) {
    if (tutorial) data->SetTutorialFinished();
    for (const Case& c : cases) {
      machine->ovitronVersion = c.version;
      EXPECT_EQ(machine->StoredStation(), c.station) << c.version;
      EXPECT_EQ(machine->Gate(), tutorial ? c.gateAfter : c.gateBefore) << c.version;
      EXPECT_EQ(machine->GrowsFetuses(), c.grows) << c.version;
    }
  }
  // Version 0 is reported when the machine starts, so a new one is made here; the one above
  // started its life as version 1.
  MakeOvitron(0, 1);
  Frames(1);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error, "You have to specify an ovitron version."), 1);
}

TEST_F(PayPadTest, AFreeOvitronStoresItsFlagFirstAndShowsItsLookFromTheNextStart) {
  // A price of 0 unlocks the machine at its start, without a coin.
  game::Ovitron* first = MakeOvitron(1, 1, {10, 0, 0}, 0);
  GameObject* element = world->CreateGameObject("Element", first->transform);
  first->elements = {element};
  Frames(1);
  EXPECT_EQ(StoredInt("OVITRON_V1"), 1);
  // The start that stores the flag does not show the look, so no element has poofed yet.
  EXPECT_EQ(Poofs(), 0);
  EXPECT_TRUE(first->IsUnlocked());

  game::Ovitron* next = MakeOvitron(1, 1, {20, 0, 0}, 40);
  // Created inactive, so finding it active afterwards proves that the look was applied.
  GameObject* nextElement = world->CreateGameObject("Element", next->transform, false);
  next->elements = {nextElement};
  // The flag stored by the first machine wins over the price of 40: the second starts unlocked,
  // with one poof for its one element and the buy canvas hidden.
  Frames(1);
  EXPECT_TRUE(nextElement->activeSelf());
  EXPECT_EQ(Poofs(), 1);
  EXPECT_FALSE(next->buyCanvas->activeSelf());
}

TEST_F(PayPadTest, FirstPumpAndMachineCostWhatTheFirstMapsCoinsPay) {
  // 100 coins of the first map pay the Force pump (20) and the first machine (40).
  SetBalance(100);
  game::Pump* pump = MakePump({.cost = 20});
  game::Ovitron* machine = MakeOvitron(1, 1, {10, 0, 0}, 40);
  Frames(1);
  StandOn(pump);
  // 20 coins and the arrival step fit into 25 steps, as 40 coins and one step fit into the 45
  // below. The tutorial is not finished here; the Force pump and version 1 can be paid before
  // that.
  PhysicsStepsOf(25);
  StandOn(machine);
  PhysicsStepsOf(45);
  EXPECT_TRUE(data->IsPumpForceUnlocked());
  EXPECT_TRUE(data->IsOvitronV1Unlocked());
  // 100 - 20 - 40 leaves 40; a coin taken after either unlock would make it less.
  EXPECT_EQ(character->money, 40);
}

}  // namespace

namespace {

// With no manager root at all (so no analytics manager), an unlocking coin still stores the flag.
TEST(PayPadWithoutRoot, TheUnlockFlagIsStoredWithoutAnAnalyticsManager) {
  // A bare test world is used in place of the laboratory fixture, and the test builds just the
  // player, wallet, pad and data manager it needs.
  testkit::TestWorld t;
  // The case rests on there being no manager root, so the test stops here if one exists.
  ASSERT_EQ(fennick::QBManager::instance.Get(), nullptr);
  engine::World& world = *t.world;
  world.CreateGameObject("DataManager")->AddComponent<game::DataManager>();
  GameObject* p = world.CreateGameObject("Player");
  auto* player = p->AddComponent<game::Player>();
  GameObject* model = world.CreateGameObject("Model", p->transform());
  model->tag = "Character";
  model->AddComponent<engine::Rigidbody>()->isKinematic = true;
  model->AddComponent<engine::SphereCollider>()->isTrigger = true;
  auto* wallet = model->AddComponent<game::Character>();
  player->character = model;
  GameObject* padObject = world.CreateGameObject("Pump");
  padObject->AddComponent<engine::BoxCollider>()->isTrigger = true;
  auto* pump = padObject->AddComponent<game::Pump>();
  pump->facultyType = FacultyType::Speed;
  pump->cost = 1;
  // The gate of a Speed pump stays closed until the tutorial is finished, and no coin would be
  // taken.
  game::DataManager::QBBehaviour::DATAMANAGER->SetTutorialFinished();
  // The objects start before the wallet is filled. Model and pad are both left where they were
  // created, so the model already stands on the pad.
  t.Step(1);
  wallet->AddMoney(3);
  t.Step(5);
  EXPECT_EQ(t.store.GetInt("PUMP_SPEED1"), 1);
  // The price is 1, so one of the 3 coins is gone and the remaining steps take no more.
  EXPECT_EQ(wallet->money, 2);
}

}  // namespace
