// One frame of the laboratory, headless, with every station bought and a growth machine growing a fetus.
#include <benchmark/benchmark.h>

#include "engine/Debug.h"
#include "engine/KeyValueStore.h"
#include "game/GameSession.h"
#include "game/Laboratory/Ovitron.h"
#include "game/Laboratory/OvitronConnector.h"
#include "game/Laboratory/Pump.h"
#include "game/Player/Character.h"
#include "game/Utils/DataManager.h"

namespace {

// Walks the tree under each root object. The pointers still belong to the world, so a list must
// not be kept across a scene load.
template <class T>
std::vector<T*> All(engine::World& world) {
  std::vector<T*> out;
  for (engine::GameObject* root : world.RootObjects())
    for (T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
  return out;
}

// The first start and step only serve to reach the data manager and store the flags. The scene is
// then loaded again, the machine and pump are looked up in it, and a hose is plugged in before
// timing begins.
void BM_LaboratoryFrameWhileAMachineGrows(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  game::GameSession session(game::SessionOptions{.seed = 1});
  session.Start();
  session.Step();
  // Every station bought before the stations start: restart the scene with the flags stored.
  game::DataManager* data = game::QBBehaviour::DATAMANAGER.Get();
  // Relies on the Station values running from 0 without gaps, with Count last.
  for (int s = 0; s < static_cast<int>(game::Station::Count); ++s) data->SetUnlocked(static_cast<game::Station>(s));
  data->SetTutorialFinished();
  session.World().LoadScene("Scenes/Main");
  session.Step();
  session.Step();
  auto pumps = All<game::Pump>(session.World());
  game::Ovitron* machine = nullptr;
  for (game::Ovitron* o : All<game::Ovitron>(session.World()))
    if (o->gameObject->name == "OvitronV1") machine = o;
  game::Character* character = game::Character::Current();
  game::Pump* force = nullptr;
  for (game::Pump* p : pumps)
    if (p->gameObject->name == "PumpForce") force = p;
  // The order matters: force is tested before its pumpTool is read, and an empty connector list is
  // ruled out before front() is called on it.
  if (!machine || !character || !force || !force->pumpTool || machine->ovitronConnectors.empty()) {
    state.SkipWithError("laboratory not as expected");
    return;
  }
  // The connect call receives only the socket, so the tool to plug in has to be put on the
  // character first. The same pair of steps is repeated after each birth.
  character->pumpTool = force->pumpTool;
  character->ProcessConnectPumpToOvitron(machine->ovitronConnectors.front().Get());
  for (int i = 0; i < 5; ++i) session.Step();
  game::OvitronConnector* socket = machine->ovitronConnectors.front().Get();
  int births = 0;
  for (auto _ : state) {
    // The frame in which a birth happens is timed like the others; only plugging the hose in again
    // is left out.
    session.Step();
    if (!socket->pump()) {  // born: the hose went home; plug it again so every frame measured grows
      state.PauseTiming();
      ++births;
      character->pumpTool = force->pumpTool;
      character->ProcessConnectPumpToOvitron(socket);
      state.ResumeTiming();
    }
  }
  state.counters["births"] = births;
  state.counters["objects"] = static_cast<double>(session.World().ObjectCount());
  state.counters["pumps"] = static_cast<double>(pumps.size());
  session.Quit();
  engine::Debug::SetConsoleEnabled(true);
}
BENCHMARK(BM_LaboratoryFrameWhileAMachineGrows)->Unit(benchmark::kMicrosecond);

}  // namespace
