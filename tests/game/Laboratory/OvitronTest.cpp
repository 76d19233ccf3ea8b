// The growth machine: the fetus, its steps and their length, the creature chosen from the plugged
// ingredients, the clean-up after a birth, and a combination with no creature.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/game/LabWorld.h"

namespace {

using namespace labtest;
using game::Ovitron;
using game::Pump;

// Follows the growth machine from plugged pumps to a released creature. The fixture builds the
// templates from text and replaces the creature table with a function that notes the ingredients
// it is asked for. A helper makes a machine with as many sockets as pumps and plugs them in order,
// so the last plug completes it. From then on the tests only advance frames or seconds and look at
// the fetus, the screens, the sounds and the root objects of the world.
class OvitronTest : public LabTest {
 protected:
  // The fixture keeps the assets in its own members, since the laboratory's templates are made
  // from plain pointers to them. The human fetus has a maxScale of 2, which the scale check in the
  // growth test relies on.
  OvitronTest() {
    creatureAsset = engine::TemplateAsset::FromText(R"({"root": {"name": "Creature"}})", "Test/Creature");
    humanAsset = engine::TemplateAsset::FromText(
        R"({"root": {"name": "FetusHuman", "components": [{"type": "Fetus", "fields": {"maxScale": [2, 2, 2]}}]}})",
        "Test/FetusHuman");
    dinoAsset = engine::TemplateAsset::FromText(R"({"root": {"name": "FetusDino", "components": [{"type": "Fetus"}]}})",
                                                "Test/FetusDino");
    lab->fetusHumanPref = engine::Template<game::Fetus>(humanAsset.get());
    lab->fetusDinoPref = engine::Template<game::Fetus>(dinoAsset.get());
    // The function reads giveCreature at each call, so a test can switch the creature off after
    // the fixture is built.
    game::LabLinks::creatureTable = [this](const std::vector<FacultyType>& f, const std::vector<DnaType>& d) {
      askedFaculties = f;
      askedDnas = d;
      return giveCreature ? creatureAsset.get() : nullptr;
    };
  }
  // Counts root objects by exact name, so a creature is seen once it stands in the world without a
  // parent. The count covers the whole world, not one machine.
  int Released() const {
    int n = 0;
    for (GameObject* o : world->RootObjects()) n += o->name == "Creature";
    return n;
  }
  // Machine with one pump per spec, every socket plugged at the end.
  Ovitron* Plugged(const std::vector<PumpSpec>& pumps, int version = 1) {
    Ovitron* machine = MakeOvitron(version, static_cast<int>(pumps.size()));
    std::vector<Pump*> made;
    for (size_t i = 0; i < pumps.size(); ++i) {
      PumpSpec spec = pumps[i];
      // Pumps stand 3 units apart, the first at x = -10 and the second at x = -13, whatever
      // position the spec carried.
      spec.position = Vector3(-10.0f - 3 * i, 0, 10);
      made.push_back(MakePump(spec, "Pump" + std::to_string(i)));
    }
    // One frame lets the machine and pumps start before the tools are plugged.
    Frames(1);
    // Pump i goes into socket i, so the ingredients come out in the order of the specs.
    for (size_t i = 0; i < made.size(); ++i) Plug(made[i], machine->ovitronConnectors[i].Get());
    // Replaced at each call, so it holds the pumps of the latest machine alone.
    pumpsMade = made;
    return machine;
  }

  std::unique_ptr<engine::TemplateAsset> creatureAsset, humanAsset, dinoAsset;
  std::vector<FacultyType> askedFaculties;
  std::vector<DnaType> askedDnas;
  bool giveCreature = true;
  std::vector<Pump*> pumpsMade;
};

TEST_F(OvitronTest, GrowsInAHundredStepsAndReleasesTheChosenCreature) {
  Ovitron* machine = Plugged({{.faculty = FacultyType::Speed, .fluidSpeed = 5}, {.faculty = FacultyType::Life, .fluidSpeed = 5}});
  EXPECT_TRUE(machine->_connected);
  EXPECT_FALSE(machine->fetus);
  Frames(1);  // the starting frame: the fetus, at scale 0, and no step
  ASSERT_TRUE(machine->fetus);
  EXPECT_EQ(machine->fetus->gameObject->name, "FetusHuman");
  EXPECT_EQ(machine->fetus->transform->parent(), machine->fetusTarget.Get());
  EXPECT_EQ(machine->fetus->transform->localScale(), Vector3(0));
  EXPECT_EQ(machine->fetusProgression, 0);
  EXPECT_NEAR(machine->_currentTimeLimit, 0.05f, 1e-6f);  // 0.005 s x (5 + 5)
  EXPECT_EQ(Played("WaterBubble"), 1);
  Seconds(2.5f);  // a step per 0.05 s: 3 frames of 1/60 s each
  // 2.5 s at 0.05 s a step makes 50 steps; the margin of one allows for rounding in the summed
  // frame times.
  EXPECT_NEAR(machine->fetusProgression, 50, 1);
  // The scale is the progress as a share of maxScale: at 50 of 100 with a maxScale of 2 it is 1.
  EXPECT_NEAR(machine->fetus->transform->localScale().x, 2 * machine->fetusProgression / 100, 1e-5f);
  EXPECT_EQ(machine->ovitronScreens[0]->sSlideProgression.Get(), nullptr);
  // Seven seconds have now passed, well beyond the 5 s that 100 steps of 0.05 s need.
  Seconds(4.5f);
  EXPECT_EQ(Released(), 1);
  EXPECT_EQ(askedFaculties, (std::vector{FacultyType::Speed, FacultyType::Life}));
  EXPECT_TRUE(askedDnas.empty());
  // Cleaned and stopped: the tools home, the sockets empty, the screens' logos hidden.
  EXPECT_FALSE(machine->fetus);
  EXPECT_EQ(machine->fetusProgression, 0);
  EXPECT_FALSE(machine->_connected);
  for (Pump* p : pumpsMade) EXPECT_EQ(p->pumpTool->transform->parent(), p->pumpToolTarget.Get());
  for (const auto& s : machine->ovitronConnectors) EXPECT_EQ(s->pump(), nullptr);
  EXPECT_FALSE(machine->ovitronScreens[0]->speedFacultyTypeLogo->activeSelf());
  EXPECT_EQ(Played("SpawnCreature"), 1);
  EXPECT_EQ(audio->Count("WaterBubble", engine::AudioRequestKind::Pause), 1);
  EXPECT_EQ(Poofs(), 1);
  // Another second shows that the emptied machine does not give birth again.
  Seconds(1.0f);
  EXPECT_EQ(Released(), 1);
}

// With a fluid speed of 0 the time limit is 0 as well, so there is one step per frame. The first
// frame makes the fetus without a step: 100 frames give progress 99, and frame 101 brings the
// hundredth step and the birth.
TEST_F(OvitronTest, ABirthTakesAtLeastAHundredAndOneFrames) {
  Ovitron* machine = Plugged({{.faculty = FacultyType::Force, .fluidSpeed = 0}});
  Frames(100);
  EXPECT_EQ(machine->fetusProgression, 99);
  EXPECT_EQ(Released(), 0);
  Frames(1);
  EXPECT_EQ(Released(), 1);
}

TEST_F(OvitronTest, IngredientsFetusAndLogosFollowThePluggedPumps) {
  Ovitron* machine = Plugged({{.faculty = FacultyType::Placebo, .dna = DnaType::Monster},
                              {.faculty = FacultyType::Money},
                              {.faculty = FacultyType::Placebo, .dna = DnaType::Dino},
                              {.faculty = FacultyType::Fire}});
  Frames(1);
  EXPECT_EQ(machine->fetus->gameObject->name, "FetusDino");  // any Dino pump
  const auto& screens = machine->ovitronScreens;
  EXPECT_TRUE(screens[0]->monsterDnaTypeLogo->activeSelf());
  EXPECT_TRUE(screens[1]->moneyFacultyTypeLogo->activeSelf());
  EXPECT_TRUE(screens[2]->dinoDnaTypeLogo->activeSelf());
  for (auto* logo : {&screens[3]->forceFacultyTypeLogo, &screens[3]->speedFacultyTypeLogo, &screens[3]->lifeFacultyTypeLogo,
                     &screens[3]->moneyFacultyTypeLogo, &screens[3]->dinoDnaTypeLogo, &screens[3]->monsterDnaTypeLogo})
    EXPECT_FALSE((*logo)->activeSelf());  // Fire shows none
  std::vector<FacultyType> faculties;
  std::vector<DnaType> dnas;
  // Placebo entries are left out and both lists keep socket order: sockets 1 and 3 give Money and
  // Fire, sockets 0 and 2 give Monster and Dino.
  machine->GetIngredients(faculties, dnas);
  EXPECT_EQ(faculties, (std::vector{FacultyType::Money, FacultyType::Fire}));
  EXPECT_EQ(dnas, (std::vector{DnaType::Monster, DnaType::Dino}));
}

TEST_F(OvitronTest, ScreensOfEmptySocketsTakeTheArrivingPumpsColour) {
  Ovitron* machine = MakeOvitron(1, 2);
  Pump* force = MakePump({.faculty = FacultyType::Force});
  Pump* speed = MakePump({.faculty = FacultyType::Speed, .position = {3, 0, 10}});
  auto* colors = world->CreateGameObject("Colors")->AddComponent<game::ColorTools>();
  game->colorTool = colors;
  Frames(1);
  Plug(force, machine->ovitronConnectors[0].Get());
  EXPECT_EQ(machine->ovitronScreens[0]->FillColor(), colors->blue);
  // Socket 1 is still empty, so its screen takes blue too, until its own pump arrives below.
  EXPECT_EQ(machine->ovitronScreens[1]->FillColor(), colors->blue);
  Plug(speed, machine->ovitronConnectors[1].Get());
  EXPECT_EQ(machine->ovitronScreens[0]->FillColor(), colors->blue);  // full sockets keep theirs
  EXPECT_EQ(machine->ovitronScreens[1]->FillColor(), colors->green);
}

TEST_F(OvitronTest, BuilderVersionsNeverGrow) {
  for (int version : {3, 4, 5}) {
    Ovitron* machine = Plugged({{.faculty = FacultyType::Force, .fluidSpeed = 0}}, version);
    // A growing machine would give birth at frame 101 with this fluid speed, so 120 frames are
    // enough to show that nothing grows.
    Frames(120);
    EXPECT_FALSE(machine->fetus) << version;
    EXPECT_EQ(Released(), 0) << version;
    EXPECT_EQ(machine->ovitronConnectors[0]->pump(), pumpsMade[0]) << version;
    // Machine and pump go before the next version is tried, and the extra frame lets the
    // destruction happen.
    engine::Destroy(machine->gameObject);
    engine::Destroy(pumpsMade[0]->gameObject);
    Frames(1);
  }
}

TEST_F(OvitronTest, NoCreatureForTheIngredientsReleasesNothingOnceAndStopsTheMachine) {
  giveCreature = false;
  Ovitron* machine = Plugged({{.faculty = FacultyType::Placebo, .dna = DnaType::Dino, .fluidSpeed = 0},
                              {.faculty = FacultyType::Placebo, .dna = DnaType::Dino, .fluidSpeed = 0}});
  Frames(101);
  EXPECT_EQ(Released(), 0);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error, "has no creature template"), 1);
  EXPECT_FALSE(machine->_connected);
  EXPECT_FALSE(machine->fetus);
  for (Pump* p : pumpsMade) EXPECT_EQ(p->pumpTool->transform->parent(), p->pumpToolTarget.Get());
  EXPECT_EQ(Played("SpawnCreature"), 0);
  // Time enough for almost two more growths; a machine still connected would log the error again.
  Frames(200);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error, "has no creature template"), 1);
}

TEST_F(OvitronTest, GrowsTheLaboratorysShippedFetus) {
  // Replaces the fixture's text template with the one stored under this path.
  lab->fetusHumanPref = engine::Template<game::Fetus>::FromPath("Creatures/FetusHuman");
  Ovitron* machine = Plugged({{.faculty = FacultyType::Force, .fluidSpeed = 0}});
  Frames(1);
  ASSERT_TRUE(machine->fetus);
  EXPECT_EQ(machine->fetus->gameObject->name, "FetusHuman");
  // A maxScale of 0 would keep the fetus at scale 0 during its whole growth.
  EXPECT_GT(machine->fetus->maxScale.x, 0);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error, "fetus"), 0);
}

TEST_F(OvitronTest, WithoutALaboratoryABareFetusGrowsAndTheBirthStillHappens) {
  // Cleared before the machine is made, so it finds no laboratory when it looks for a fetus
  // template.
  game->currentMapManager->laboratory = nullptr;
  Ovitron* machine = Plugged({{.faculty = FacultyType::Force, .fluidSpeed = 0}});
  Frames(1);
  ASSERT_TRUE(machine->fetus);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error, "has no fetus template"), 1);
  // The creature comes from the table set in the fixture, not from the laboratory, so the birth
  // can still be completed: 102 frames in total, one more than needed.
  Frames(101);
  EXPECT_EQ(Released(), 1);
  EXPECT_FALSE(machine->_connected);
}

}  // namespace
