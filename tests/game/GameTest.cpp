/*
 * Runs whole game sessions on a temporary resources root with tiny level maps and drives the state
 * machine through SetState, Win and Lose. The resource files have to be in place before the
 * session starts, and the first frame then builds the map and enters Home, so each test steps once
 * before it plays. After a transition the tests read the menus, the stored level, the analytics
 * records and the map instance. Game objects are reached through the process-wide registries,
 * which hold the running session's objects, so one run is alive at a time.
 */
#include "game/Game.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "fennick/AdsManager.h"
#include "fennick/AnalyticsManager.h"
#include "fennick/QBConfig.h"
#include "fennick/QBManager.h"
#include "game/GameSession.h"
#include "game/Map/Map.h"
#include "game/Map/MapManager.h"
#include "game/Menus/MenuGame.h"
#include "game/Menus/MenuHome.h"
#include "game/Menus/MenuLose.h"
#include "game/Menus/MenuWin.h"
#include "game/Utils/DataManager.h"
#include "support/TestKit.h"

namespace {

using game::Game;
using game::QBBehaviour;
using States = Game::States;

// Counts the level maps built (one per map instance), on the test's map templates.
struct MapProbe : QBBehaviour {
  // Static, so it keeps growing from test to test; compare it with a value read earlier in the
  // same test, not with a fixed number.
  static inline int built = 0;
  void Awake() override {
    QBBehaviour::Awake();
    ++built;
  }
};
// Registered during static initialisation, so the name is known before a session loads a map
// template that lists the component.
const bool probeRegistered = engine::RegisterComponent<MapProbe>("MapProbe");

// The shipped main scene, root template and settings in a temporary resources root, with test level maps
// (Maps/Map0 .. for the indices given) and that map count (one unless told) on the scene's ResourcesManager.
class GameRun {
 public:
  // Writes the edited scene and the maps first and starts the session last, since the session
  // reads them from this root. The first frame is left to the test, which can still change stored
  // values before the first map is built.
  explicit GameRun(std::vector<int> maps = {0}, int numberMaps = 1) {
    resources.LinkShippedExcept({"Maps", "Scenes"});
    nlohmann::json scene = nlohmann::json::parse(resources.ReadShipped("Scenes/Main.scene.json"));
    // A count of zero or less keeps the scene's own value. The edit expects the ResourcesManager
    // component to be the first one on its object.
    if (numberMaps > 0)
      for (auto& root : scene["roots"])
        if (root.value("name", std::string()) == "ResourcesManager") root["components"][0]["fields"]["numberMaps"] = numberMaps;
    resources.Write("Scenes/Main.scene.json", scene.dump());
    for (int i : maps) {
      std::string name = "Map" + std::to_string(i);
      resources.Write("Maps/" + name + ".template.json",
                      R"({"root": {"name": ")" + name +
                          R"(", "components": [{"type": "Map"}, {"type": "MapProbe"}], "children": [{"name": "Floor"}]}})");
    }
    session = std::make_unique<game::GameSession>(game::SessionOptions{.seed = 7});
    EXPECT_TRUE(session->Start());
  }

  // Sets stored values before the first frame builds the first map.
  void StartAtLevel(int level) {
    session->Store().SetInt("LEVEL1", level);
    session->Step();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) session->Step();
  }

  Game* game() const { return QBBehaviour::GAME.Get(); }
  game::DataManager* data() const { return QBBehaviour::DATAMANAGER.Get(); }
  fennick::QBManager* root() const { return QBBehaviour::QBMANAGER.Get(); }
  fennick::AnalyticsManager* analytics() const { return root()->analyticsManager(); }
  engine::GameObject* assistant() const { return game()->currentMapManager->pnjAssistante.Get(); }
  std::string MapName() const { return game()->map ? game()->map->gameObject->name : "none"; }
  // An event that has not been sent has no entry in the table, which counts as 0.
  int TutorialEvents() const {
    auto it = analytics()->CustomEvents().find("SetTutorialFinished");
    return it == analytics()->CustomEvents().end() ? 0 : it->second;
  }
  // Live level maps under the Game object.
  int LiveMaps() const {
    // A replaced map can still be listed as a child until its destruction is carried out, hence
    // the check for being alive.
    int n = 0;
    for (engine::Transform* child : game()->transform->Children())
      if (child->gameObject->IsAlive() && child->gameObject->GetComponent<game::Map>()) ++n;
    return n;
  }

  // Members are destroyed in reverse order, so the session ends while its resources, build flags
  // and log capture still exist. The capture also precedes the session and therefore sees its
  // start messages.
  testkit::BuildFlags flags;
  testkit::TempResources resources;
  engine::LogCapture logs;
  std::unique_ptr<game::GameSession> session;
};

// Records the states announced from its creation on. The link is declared after the list, so the
// list exists before the first callback and the link is cut before the list goes. The callback
// holds this object's address, so it must not be copied or moved.
struct StateLog {
  explicit StateLog(Game* g) : link(g->onStateChanged.Connect([this](States s) { seen.push_back(s); })) {}
  std::vector<States> seen;
  engine::ScopedConnection link;
};

TEST(GameStates, FirstFrameShowsHomeWithTheFirstMap) {
  GameRun run;
  Game* game = run.game();
  ASSERT_NE(game, nullptr);
  // Start alone leaves the state at None; the step below is what enters Home.
  EXPECT_EQ(game->state(), States::None);
  run.Step();

  EXPECT_EQ(game->state(), States::Home);
  EXPECT_TRUE(game->menuHome->gameObject->activeSelf());
  EXPECT_FALSE(game->menuGame->gameObject->activeSelf());
  EXPECT_FALSE(game->menuLose->gameObject->activeSelf());
  EXPECT_FALSE(game->menuWin->gameObject->activeSelf());
  ASSERT_TRUE(game->menuHome->tCurrentLevel);
  EXPECT_EQ(game->menuHome->tCurrentLevel->text, "LEVEL 1");
  EXPECT_EQ(run.MapName(), "Map0");
  EXPECT_EQ(game->map->transform->parent(), game->transform);
  ASSERT_TRUE(game->trash);
  EXPECT_EQ(game->trash->gameObject->name, "Trash");
  EXPECT_EQ(game->trash->parent(), game->transform);
  EXPECT_FALSE(run.root()->qbConfig->Vibration);
  EXPECT_TRUE(run.root()->qbConfig->SoundMusic);

  // Entering Home again raises nothing and rebuilds nothing.
  StateLog log(game);
  const int built = MapProbe::built;
  game->SetState(States::Home);
  EXPECT_TRUE(log.seen.empty());
  EXPECT_EQ(MapProbe::built, built);
  EXPECT_EQ(run.logs.Count(engine::LogLevel::Error, ""), 0);
}

// A win or loss outside Playing changes neither the state nor the analytics, so the first end of a
// level decides it and later calls are dropped.
TEST(GameStates, LoseAndWinCountOnlyWhilePlaying) {
  GameRun run;
  run.Step();
  Game* game = run.game();
  StateLog log(game);

  game->Lose();
  game->Win();
  EXPECT_EQ(game->state(), States::Home);
  EXPECT_TRUE(run.analytics()->Games().empty());

  game->SetState(States::Playing);
  EXPECT_TRUE(game->menuGame->gameObject->activeSelf());
  EXPECT_FALSE(game->menuHome->gameObject->activeSelf());
  EXPECT_FALSE(game->menuGame->bToggleCamera->activeSelf());
  // Entering Playing opens the game record, and the loss below closes this same record as finished
  // but not complete.
  ASSERT_EQ(run.analytics()->Games().size(), 1u);
  EXPECT_EQ(run.analytics()->Games()[0].level, 1);

  game->Lose();
  game->Lose();
  game->Win();  // a late win timer after the loss
  EXPECT_EQ(game->state(), States::Lose);
  EXPECT_TRUE(game->menuLose->gameObject->activeSelf());
  EXPECT_FALSE(game->menuGame->gameObject->activeSelf());
  // The level is still 1, so the late win did not advance the progress either.
  EXPECT_EQ(run.data()->GetLevel(), 1);
  EXPECT_TRUE(run.analytics()->Games()[0].finished);
  EXPECT_FALSE(run.analytics()->Games()[0].levelComplete);
  EXPECT_EQ(log.seen, (std::vector<States>{States::Playing, States::Lose}));
}

// The win stores level 2 and builds a map at once, before Home is entered. Just one map is
// configured, so level 2 uses Map0 again and the probe counts it.
TEST(GameStates, NextButtonAfterAWinShowsHomeThenPlaysTheNextLevel) {
  GameRun run;
  run.Step();
  Game* game = run.game();
  game->SetState(States::Playing);
  const int builtBeforeWin = MapProbe::built;
  game->Win();
  EXPECT_EQ(game->state(), States::Win);
  EXPECT_TRUE(game->menuWin->gameObject->activeSelf());
  EXPECT_EQ(run.data()->GetLevel(), 2);
  EXPECT_EQ(MapProbe::built, builtBeforeWin + 1);

  StateLog log(game);
  // With this flag set, entering Home goes on to Playing within the same SetState call. Listeners
  // still hear Home first, and the flag is cleared on the way so that the next Home entry stays on
  // Home.
  game->menuHome->isDisplayingAfterWin = true;
  game->SetState(States::Home);

  EXPECT_EQ(log.seen, (std::vector<States>{States::Home, States::Playing}));
  EXPECT_EQ(game->state(), States::Playing);
  EXPECT_FALSE(game->menuHome->gameObject->activeSelf());
  EXPECT_TRUE(game->menuGame->gameObject->activeSelf());
  EXPECT_FALSE(game->menuHome->isDisplayingAfterWin);
  ASSERT_TRUE(game->menuHome->tCurrentLevel);
  EXPECT_EQ(game->menuHome->tCurrentLevel->text, "LEVEL 2");
  EXPECT_EQ(MapProbe::built, builtBeforeWin + 2) << "once at the win, once at the end of the Home entry";
  ASSERT_EQ(run.analytics()->Games().size(), 2u);
  EXPECT_EQ(run.analytics()->Games()[1].level, 2);
  EXPECT_FALSE(run.analytics()->Games()[1].finished);

  // Two maps were replaced without a frame in between; this step lets the old ones go before the
  // live ones are counted.
  run.Step();
  EXPECT_EQ(run.LiveMaps(), 1);
  EXPECT_EQ(game->map->transform->parent(), game->transform);
}

// The condition is equality with 5: a win from level 4 stores 5 and resets the countdown, while
// one from level 5 stores 6 and leaves it alone.
TEST(GameStates, OnlyTheWinThatStoresLevelFiveRestartsTheInterstitialCountdown) {
  GameRun run;
  run.Step();
  Game* game = run.game();
  fennick::AdsManager* ads = run.root()->adsManager();
  ASSERT_NE(ads, nullptr);
  for (int before : {1, 2, 3, 4, 5}) {
    run.session->Store().SetInt("LEVEL1", before);
    // 7 is a marker that shows whether the win touched the override; a reset puts it to -1.
    ads->delayInterstitialOverride = 7;
    const double lastReset = ads->LastInterstitialResetTime();
    // Moves the clock on, so that a reset made by this win has a later time than the previous one.
    // No frame runs between the win and the checks, so the reset time can equal the current time
    // exactly.
    run.Step(5);
    game->SetState(States::Playing);
    game->Win();
    EXPECT_EQ(run.data()->GetLevel(), before + 1);
    if (before + 1 == 5) {
      EXPECT_FLOAT_EQ(ads->delayInterstitialOverride, -1);
      EXPECT_DOUBLE_EQ(ads->LastInterstitialResetTime(), engine::Time::unscaledTime());
      EXPECT_GT(ads->LastInterstitialResetTime(), lastReset);
    } else {
      EXPECT_FLOAT_EQ(ads->delayInterstitialOverride, 7) << "win storing " << before + 1;
      EXPECT_DOUBLE_EQ(ads->LastInterstitialResetTime(), lastReset) << "win storing " << before + 1;
    }
    // Playing has to be left before the next round, because setting the state it already has does
    // nothing.
    game->SetState(States::Home);
  }
}

TEST(GameStates, EnteringPlayingTunesTheAssistantOfTheLevel) {
  struct Case {
    int level;
    bool tutorialBefore, assistantBefore;
    bool assistantAfter, tutorialAfter;
    int tutorialEvents;
  };
  // Level 1 hides the assistant. Level 2 shows it and marks the tutorial finished, with an event
  // just when it was not finished before. At levels 3 and 7 both stay as they were, which the two
  // rows for level 3 show with the assistant off and on.
  const Case cases[] = {
      {1, false, true, false, false, 0}, {2, false, false, true, true, 1}, {2, true, false, true, true, 0},
      {3, false, false, false, false, 0}, {3, false, true, true, false, 0}, {7, true, true, true, true, 0},
  };
  GameRun run;
  run.Step();
  Game* game = run.game();
  for (const Case& c : cases) {
    run.session->Store().SetInt("LEVEL1", c.level);
    run.session->Store().SetInt("TUTORIAL1", c.tutorialBefore ? 1 : 0);
    run.assistant()->SetActive(c.assistantBefore);
    // The count adds up over the whole run, so each case checks its own difference.
    const int events = run.TutorialEvents();
    game->SetState(States::Playing);
    EXPECT_EQ(run.assistant()->activeSelf(), c.assistantAfter) << "level " << c.level;
    EXPECT_EQ(run.data()->IsTutorialFinished(), c.tutorialAfter) << "level " << c.level;
    EXPECT_EQ(run.TutorialEvents() - events, c.tutorialEvents) << "level " << c.level;
    game->SetState(States::Home);
  }
}

TEST(GameStates, EveryLevelEndAfterTheTutorialSendsItsEventAgain) {
  GameRun run;
  run.Step();
  Game* game = run.game();

  game->SetState(States::Playing);
  game->Lose();
  EXPECT_EQ(run.TutorialEvents(), 0);
  EXPECT_FALSE(run.data()->IsTutorialFinished());

  run.session->Store().SetInt("TUTORIAL1", 1);
  for (States end : {States::Lose, States::Win, States::Win}) {
    // Read before Home and Playing so that an event sent on entry would be noticed too. The rounds
    // play levels 1, 1 and 2; even level 2 adds none on entry, as the tutorial is already
    // finished, so the one event comes from the level's end.
    const int events = run.TutorialEvents();
    game->SetState(States::Home);
    game->SetState(States::Playing);
    end == States::Lose ? game->Lose() : game->Win();
    EXPECT_EQ(run.TutorialEvents(), events + 1);
    EXPECT_TRUE(run.data()->IsTutorialFinished());
  }
}

TEST(GameStates, LossRebuildsTheSameMapAndAWinTheNextLevelsMap) {
  GameRun run({0, 1, 2, 3}, 4);
  run.Step();
  Game* game = run.game();
  EXPECT_EQ(run.MapName(), "Map0");

  game->SetState(States::Playing);
  engine::World& world = run.session->World();
  // One object lies under Trash and one at the world's root, to show that a rebuild takes just
  // what belongs to the old map. The references turn null when their objects are destroyed.
  engine::Ref<engine::GameObject> effect = world.CreateGameObject("Fx", game->trash.Get());
  engine::Ref<engine::GameObject> coin = world.CreateGameObject("Coin");
  engine::Ref<game::Map> mapBeforeLoss = game->map;
  game->Lose();
  run.Step();
  EXPECT_EQ(run.MapName(), "Map0");
  EXPECT_FALSE(mapBeforeLoss) << "a new instance of the same template";
  EXPECT_FALSE(effect) << "effects under the old Trash go with it";
  EXPECT_TRUE(coin);

  game->SetState(States::Home);
  EXPECT_EQ(run.MapName(), "Map0");
  game->SetState(States::Playing);
  game->Win();
  // Checked before a frame runs: the win has already stored level 2 and switched to Map1.
  EXPECT_EQ(run.MapName(), "Map1");
  run.Step();
  EXPECT_EQ(run.LiveMaps(), 1);
}

// The count says two maps but only Map0 exists, so the win that stores level 2 asks for a template
// that cannot be found. The game must go on with the old map.
TEST(GameStates, MissingMapTemplateKeepsTheCurrentMap) {
  GameRun run({0}, 2);  // Maps/Map1 is not shipped with this run
  run.Step();
  Game* game = run.game();
  game->SetState(States::Playing);
  // Raw pointers are kept to prove identity: a rebuilt Map0 would have the same name but another
  // address.
  game::Map* map = game->map.Get();
  engine::Transform* trash = game->trash.Get();
  ASSERT_NE(map, nullptr);

  game->Win();
  run.Step();
  EXPECT_EQ(run.logs.Count(engine::LogLevel::Error, "Map template 'Maps/Map1' not found; keeping the current map"), 1);
  EXPECT_EQ(game->map.Get(), map);
  // Trash is kept together with the map, so the failed lookup has to come before either of them is
  // replaced.
  EXPECT_EQ(game->trash.Get(), trash);
  EXPECT_EQ(game->state(), States::Win);
  EXPECT_TRUE(game->menuWin->gameObject->activeSelf());

  // Takes the path of the next button as well, where the template is still missing: Playing must
  // be reached on the old map, with no second one beside it.
  game->menuHome->isDisplayingAfterWin = true;
  game->SetState(States::Home);
  run.Step();
  EXPECT_EQ(game->state(), States::Playing);
  EXPECT_EQ(game->map.Get(), map);
  EXPECT_EQ(run.LiveMaps(), 1);
}

}  // namespace
