// Life cycle of objects and components in a World: creation, activation, execution order, the frame,
// destruction, handles and application notifications.
#include <algorithm>
#include <bit>
#include <stdexcept>

#include "tests/engine/EngineFixture.h"
#include "engine/Time.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using V = std::vector<std::string>;

// The parameter only makes distinct types out of one body. The order the world sorts by is the
// number given to RegisterComponent, so the two have to be kept equal by hand.
template <int Order>
struct Ordered : Probe {};
// The constant exists so that its initializer registers the type before the tests run. Templates
// below name these types by the registered string.
const bool earlyRegistered = engine::RegisterComponent<Ordered<-5>>("TestEarly", -5);
const bool lateRegistered = engine::RegisterComponent<Ordered<10>>("TestLate", 10);

// Start also records the field a caller set after Instantiate.
struct Spawned : Probe {
  void Start() override {
    // The base call comes first so that "x.Start" is recorded before "x.value=7". The expected
    // lists rely on that order.
    Probe::Start();
    Record(gameObject->name + ".value=" + std::to_string(value));
  }
};
const bool spawnedRegistered = engine::RegisterComponent<Spawned>("TestSpawned");

// Wakes first in its batch and runs `hide` from its Awake (set by the test before instantiating).
struct Hider : Probe {
  // Shared by all Hiders, because the test has no instance to set it on: the component wakes
  // inside Instantiate, before the caller gets the object back.
  static inline std::function<void(GameObject* top)> hide;
  void Awake() override {
    Probe::Awake();
    // The exchange empties the static function before running it, so it acts for one Awake only
    // and can't leak into a later one. The Hider has to sit on a child, since its parent's object
    // is passed on.
    if (hide) std::exchange(hide, nullptr)(transform->parent()->gameObject);
  }
};
const bool hiderRegistered = engine::RegisterComponent<Hider>("TestHider", -5);

class WorldLifecycle : public EngineTest {};

// Records each system as "<phase>:<system>" when it runs.
void TraceSystems(engine::World& world) {
  // Systems are recorded into the same list as the component hooks, which lets one expected
  // sequence check how the two interleave.
  world.SetSystemTrace([](std::string_view system, engine::FramePhase phase) {
    Record(std::string(engine::FramePhaseName(phase)) + ":" + std::string(system));
  });
}

TEST_F(WorldLifecycle, OneFrameRunsEveryPhaseInTheDocumentedOrder) {
  GameObject* go = Inactive("a");
  Probe* p = go->AddComponent<Probe>();
  // Set while the object is still inactive, so the reaction is in place for every hook from Awake
  // on.
  p->react = [](Probe& self, Hook h) {
    if (h == Hook::Update) {
      // A delay of 0 doesn't run the action inside Invoke: "delayed" is recorded after the Update
      // hook, still in the same frame, and the routine follows it.
      self.Invoke(0, [] { Record("delayed"); });
      self.StartRoutine([] {
        Record("routine");
        return false;
      });
    }
    // Destroying in LateUpdate leaves the object alive through the camera and render phases. Its
    // OnDisable and OnDestroy therefore close the frame's list.
    if (h == Hook::LateUpdate) engine::Destroy(self.gameObject);
  };
  TraceSystems(world);
  go->SetActive(true);
  // Taking the calls here removes the creation hooks from the record, so the next list holds the
  // frame alone.
  EXPECT_EQ(TakeCalls(), (V{"a.Awake", "a.OnEnable"}));

  Frames(1);
  EXPECT_EQ(TakeCalls(),
            (V{"Input:InputSystem", "Input:EventSystem", "Input:GestureHost", "a.Start", "a.FixedUpdate", "FixedStep:PhysicsWorld",
               "FixedStep:RopeSolver", "a.Update", "delayed", "routine", "Tweens:TweenSystem",
               "Navigation:NavigationSystem", "Animation:RopeSolver", "Animation:AnimatorSystem",
               "Animation:ParticleSystemUpdater", "a.LateUpdate", "Camera:CameraSystem", "Render:SceneRenderer",
               "Render:UIRenderer", "Render:AudioSystem", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(WorldLifecycle, SystemsRunInTheListedOrderWhateverOrderTheSceneMadeItsComponentsIn) {
  // One object per system that components register with, in scene order.
  const std::vector<std::string> parts = {"Rope", "SphereCollider", "Animator", "ParticleSystem", "MeshRenderer",
                                          "AudioSource", "Canvas", "VirtualCamera", "Camera"};
  auto scene = [&parts](bool reversed) {
    std::vector<std::string> order = parts;
    if (reversed) std::reverse(order.begin(), order.end());
    std::string children;
    // Builds one child for each type, with the type used as the name as well: "Rope" becomes an
    // object named Rope with a Rope component.
    for (const std::string& type : order)
      children += std::string(children.empty() ? "" : ",") + R"({"name": ")" + type + R"(", "components": [{"type": ")" + type +
                  R"("}]})";
    return R"({"root": {"name": "scene", "children": [)" + children + "]}}";
  };
  struct Case {
    const char* what;
    bool reversed;
    engine::WorldDef def;
  };
  // The first case must be a rendering world, because its trace becomes the reference that the
  // other cases are compared with.
  const Case scenes[] = {
      {"listed order", false, {}},
      {"reversed order", true, {}},
      {"headless world, reversed", true, {.rendering = false, .audio = engine::AudioOutput::None}},
  };
  std::vector<std::string> full;
  for (const Case& c : scenes) {
    SCOPED_TRACE(c.what);
    // Each scene gets a world of its own, made current while it runs. The fixture's world is put
    // back at the end of the loop body, before this one goes out of scope.
    engine::World w(c.def);
    engine::World::SetCurrent(&w);
    ASSERT_NE(w.Instantiate(WriteTemplate(c.reversed ? "Reversed" : "Listed", scene(c.reversed))), nullptr);
    std::vector<std::string> ran;
    w.SetSystemTrace([&ran](std::string_view system, engine::FramePhase phase) {
      ran.push_back(std::string(engine::FramePhaseName(phase)) + ":" + std::string(system));
    });
    w.Step(kDt);
    if (full.empty()) full = ran;
    if (c.def.rendering) {
      EXPECT_EQ(ran, full);
    } else {
      // The headless list is derived from the full one by dropping two entries, so the relative
      // order of the rest is checked too. Render:UIRenderer is not among the dropped ones and must
      // still run.
      std::vector<std::string> expected;
      for (const std::string& s : full)
        if (s != "Render:SceneRenderer" && s != "Render:AudioSystem") expected.push_back(s);
      EXPECT_EQ(ran, expected) << "a headless world runs the same order, without scene rendering and audio";
    }
    // Asks for the phase's list directly. It has to be the same in all three worlds, including the
    // headless one.
    EXPECT_EQ(w.SystemsIn(engine::FramePhase::Animation),
              (std::vector<std::string_view>{"RopeSolver", "AnimatorSystem", "ParticleSystemUpdater"}));
    engine::World::SetCurrent(&world);
  }
}

TEST_F(WorldLifecycle, BehaviourLivesFromFirstActivationToEndOfFrameDestroy) {
  GameObject* go = Inactive("a");
  go->AddComponent<Probe>();
  Frames(2);
  EXPECT_EQ(TakeCalls(), V{}) << "nothing runs while the object was never active";

  go->SetActive(true);
  EXPECT_EQ(TakeCalls(), (V{"a.Awake", "a.OnEnable"})) << "creation hooks run inside SetActive";
  // Two frames show that Start runs once, ahead of the first FixedUpdate, while the other hooks
  // repeat.
  Frames(2);
  EXPECT_EQ(TakeCalls(),
            (V{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

  world.Destroy(go);
  EXPECT_EQ(TakeCalls(), V{}) << "Destroy waits for the end of the frame";
  // The frame after Destroy is a complete one for the object: it still gets FixedUpdate, Update
  // and LateUpdate before it is disabled and destroyed.
  Frames(1);
  EXPECT_EQ(TakeCalls(), (V{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  Frames(1);
  EXPECT_EQ(TakeCalls(), V{});
  EXPECT_EQ(world.ObjectCount(), 0u);
}

// Covers the ways an object can come to exist while inactive. Each has to behave alike: no hook
// while it waits, then Awake and OnEnable inside the activating call, and Start in the next frame.
TEST_F(WorldLifecycle, CreationWaitsUntilTheObjectIsFirstActive) {
  WriteTemplate("Probed", R"({"root": {"name": "a", "components": [{"type": "TestProbe"}]}})");
  struct Case {
    const char* what;
    // Builds an inactive "a" with a Probe; returns what activates it.
    std::function<std::function<void()>()> build;
  };
  const Case cases[] = {
      {"object created inactive",
       [&] {
         GameObject* a = Inactive("a");
         a->AddComponent<Probe>();
         return std::function<void()>([a] { a->SetActive(true); });
       }},
      {"object created inactive without running hooks",
       [&] {
         GameObject* a = world.CreateGameObject("a", nullptr, false);
         a->AddComponent<Probe>();
         return std::function<void()>([a] { a->SetActive(true); });
       }},
      {"child of an inactive parent",
       [&] {
         GameObject* p = Inactive("p");
         world.CreateGameObject("a", p->transform())->AddComponent<Probe>();
         return std::function<void()>([p] { p->SetActive(true); });
       }},
      {"moved out of an inactive parent",
       [&] {
         GameObject* p = Inactive("p");
         GameObject* a = world.CreateGameObject("a", p->transform());
         a->AddComponent<Probe>();
         // Here the object's own flag was active all along. Leaving the inactive parent is what
         // makes it active, so SetParent has to run the creation hooks just as SetActive does.
         return std::function<void()>([a] { a->transform()->SetParent(nullptr); });
       }},
      {"template instantiated under an inactive parent",
       [&] {
         GameObject* p = Inactive("p");
         world.Instantiate(engine::TemplateAsset::Load("Probed"), nullptr, nullptr, p->transform());
         return std::function<void()>([p] { p->SetActive(true); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::function<void()> activate = c.build();
    // A frame passes before the activation, so the empty list shows that neither building nor
    // stepping wakes the object.
    Frames(1);
    EXPECT_EQ(TakeCalls(), V{});
    activate();
    EXPECT_EQ(TakeCalls(), (V{"a.Awake", "a.OnEnable"}));
    Frames(1);
    EXPECT_EQ(TakeCallsExcept({"FixedUpdate", "LateUpdate"}), (V{"a.Start", "a.Update"}));
    // Destroy only queues the roots and the frame below removes them. The last TakeCalls then
    // drops the teardown hooks, so that the next case starts with an empty record.
    for (GameObject* root : world.RootObjects()) world.Destroy(root);
    Frames(1);
    TakeCalls();
  }
}

TEST_F(WorldLifecycle, EnableAndDisableFollowEveryActivationAndEnabledFlagChange) {
  GameObject* p = world.CreateGameObject("p");
  GameObject* other = Inactive("other");
  GameObject* c = Inactive("c", p->transform());
  Probe* probe = c->AddComponent<Probe>();
  struct Step {
    const char* what;
    std::function<void()> act;
    V expected;
  };
  // The steps run in sequence and each starts from the state the one before it left, so they can't
  // be reordered alone. A hook is expected only when "active in the hierarchy and enabled" changes
  // as a whole: deactivating the child under its inactive parent changes nothing and records
  // nothing.
  const Step steps[] = {
      {"activate the child", [&] { c->SetActive(true); }, {"c.Awake", "c.OnEnable"}},
      {"activate it again", [&] { c->SetActive(true); }, {}},
      {"deactivate the parent", [&] { p->SetActive(false); }, {"c.OnDisable"}},
      {"deactivate the child under the inactive parent", [&] { c->SetActive(false); }, {}},
      {"activate the parent, the child still inactive", [&] { p->SetActive(true); }, {}},
      {"activate the child", [&] { c->SetActive(true); }, {"c.OnEnable"}},
      {"disable the behaviour", [&] { probe->SetEnabled(false); }, {"c.OnDisable"}},
      {"disable it again", [&] { probe->SetEnabled(false); }, {}},
      {"parent off and on while disabled", [&] { p->SetActive(false), p->SetActive(true); }, {}},
      {"enable the behaviour", [&] { probe->SetEnabled(true); }, {"c.OnEnable"}},
      {"move under an inactive object", [&] { c->transform()->SetParent(other->transform()); }, {"c.OnDisable"}},
      {"flip the flag while inactive", [&] { probe->SetEnabled(false), probe->SetEnabled(true); }, {}},
      {"move back under the active parent", [&] { c->transform()->SetParent(p->transform()); }, {"c.OnEnable"}},
      {"deactivate the object itself", [&] { c->SetActive(false); }, {"c.OnDisable"}},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(TakeCalls(), s.expected) << s.what;
  }
  // No frame has run during the steps, so Start is still due although the behaviour has been
  // enabled several times.
  c->SetActive(true);
  TakeCalls();
  Frames(1);
  EXPECT_EQ(TakeCallsExcept({"FixedUpdate", "Update", "LateUpdate"}), V{"c.Start"}) << "Start once, on the first frame";
}

TEST_F(WorldLifecycle, HooksSeeTheNewActiveState) {
  GameObject* p = world.CreateGameObject("p");
  GameObject* c = world.CreateGameObject("c", p->transform());
  std::vector<bool> seen;
  // Both objects are active, so Awake and OnEnable have already run inside AddComponent by the
  // time the reaction is set. The sequence seen therefore begins with the SetActive calls below.
  c->AddComponent<Probe>()->react = [&](Probe& self, Hook h) {
    if (h == Hook::OnEnable || h == Hook::OnDisable) seen.push_back(self.gameObject->activeInHierarchy());
  };
  seen.clear();
  c->SetActive(false);
  c->SetActive(true);
  p->SetActive(false);
  p->SetActive(true);
  // The first pair comes from the object's own flag and the second from its parent's. In both,
  // OnDisable already reads false and OnEnable already reads true.
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
}

TEST_F(WorldLifecycle, StartWaitsForTheBehaviourToBeEnabled) {
  GameObject* go = Inactive("a");
  Probe* probe = go->AddComponent<Probe>();
  // Disabled while the object is inactive, so the first activation meets a behaviour that is
  // active in the hierarchy but not enabled.
  probe->SetEnabled(false);
  go->SetActive(true);
  Frames(2);
  EXPECT_EQ(TakeCalls(), V{"a.Awake"}) << "Awake runs for a disabled behaviour, Start does not";

  // Enabling makes a Start due, and disabling again before the next frame has to hold it back.
  // OnEnable and OnDisable still run at once, inside the calls.
  probe->SetEnabled(true);
  probe->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(TakeCalls(), (V{"a.OnEnable", "a.OnDisable"})) << "disabled again before the frame: no Start yet";

  probe->SetEnabled(true);
  world.Step(0.005f);  // shorter than the fixed step: Start still comes before Update
  EXPECT_EQ(TakeCalls(), (V{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(WorldLifecycle, ExecutionOrderSortsCreationStartAndUpdateWithTiesInCreationOrder) {
  const engine::TemplateAsset* t = WriteTemplate("Ordered", R"({"root": {"name": "root", "children": [
      {"name": "late1", "components": [{"type": "TestLate"}]},
      {"name": "early1", "components": [{"type": "TestEarly"}]},
      {"name": "mid", "components": [{"type": "TestProbe"}]},
      {"name": "early2", "components": [{"type": "TestEarly"}]},
      {"name": "late2", "components": [{"type": "TestLate"}]}]}})");
  world.Instantiate(t);
  // The whole batch is sorted by number first: -5, then the plain probe, then 10. Within it each
  // component gets Awake and OnEnable together, rather than all the Awakes first.
  EXPECT_EQ(TakeCalls(), (V{"early1.Awake", "early1.OnEnable", "early2.Awake", "early2.OnEnable", "mid.Awake",
                            "mid.OnEnable", "late1.Awake", "late1.OnEnable", "late2.Awake", "late2.OnEnable"}));
  const V order{"early1", "early2", "mid", "late1", "late2"};
  // Pairs each name with one hook, keeping the order of the names: {"mid", "late1"} with "Start"
  // gives "mid.Start", "late1.Start".
  auto each = [](const V& names, const char* hook) {
    V out;
    for (const std::string& n : names) out.push_back(n + "." + hook);
    return out;
  };
  Frames(1);
  // All Starts come before the first FixedUpdate, and each hook then runs through all five objects
  // before the next hook begins.
  V expected = each(order, "Start");
  for (const char* hook : {"FixedUpdate", "Update", "LateUpdate"})
    for (const std::string& e : each(order, hook)) expected.push_back(e);
  EXPECT_EQ(TakeCalls(), expected);

  // Joining later: sorted into place by its class's number.
  GameObject* e3 = Inactive("early3");
  // Created last, it sorts behind early1 and early2, which share its number, but ahead of mid.
  e3->AddComponent<Ordered<-5>>();
  e3->SetActive(true);
  Frames(1);
  EXPECT_EQ(TakeCallsExcept({"FixedUpdate", "LateUpdate"}),
            (V{"early3.Awake", "early3.OnEnable", "early3.Start", "early1.Update", "early2.Update", "early3.Update",
               "mid.Update", "late1.Update", "late2.Update"}));

  // Ties follow creation order, not sibling order.
  GameObject* p = Inactive("p");
  world.CreateGameObject("first", p->transform())->AddComponent<Probe>();
  // Moved to the front of the siblings after it was created. If hooks followed sibling order,
  // "second" would wake first.
  world.CreateGameObject("second", p->transform())->AddComponent<Probe>()->transform->SetAsFirstSibling();
  p->SetActive(true);
  EXPECT_EQ(TakeCalls(), (V{"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable"}));
}

// Instantiate runs Awake and OnEnable for the whole tree before it returns, and leaves Start for
// later. That gap is where the caller sets fields: x gets 7 and its Start reads 7, while y and z
// keep 0.
TEST_F(WorldLifecycle, EveryAwakeOfABatchRunsBeforeAnyStartAndTheCallerCanSetFieldsFirst) {
  const engine::TemplateAsset* t = WriteTemplate("Squad", R"({"root": {"name": "x",
      "components": [{"type": "TestSpawned"}],
      "children": [{"name": "y", "components": [{"type": "TestSpawned"}]},
                   {"name": "z", "components": [{"type": "TestSpawned"}]}]}})");
  GameObject* spawner = Inactive("spawner");
  spawner->AddComponent<Probe>()->react = [t](Probe&, Hook h) {
    // The reaction is called for every hook, so without this check the template would be
    // instantiated again in Awake and in each Update.
    if (h != Hook::Start) return;
    GameObject* x = engine::Instantiate(t);
    Record("instantiated");
    x->GetComponent<Spawned>()->value = 7;
  };
  spawner->SetActive(true);
  TakeCalls();
  Frames(1);
  EXPECT_EQ(TakeCallsExcept({"FixedUpdate", "Update", "LateUpdate"}),
            (V{"spawner.Start", "x.Awake", "x.OnEnable", "y.Awake", "y.OnEnable", "z.Awake", "z.OnEnable",
               "instantiated", "x.Start", "x.value=7", "y.Start", "y.value=0", "z.Start", "z.value=0"}));
}

TEST_F(WorldLifecycle, ACreationHookThatHidesALaterMemberOfItsBatchHoldsThatMembersHooks) {
  const engine::TemplateAsset* t = WriteTemplate("Trio", R"({"root": {"name": "root", "children": [
      {"name": "a", "components": [{"type": "TestHider"}]},
      {"name": "b", "components": [{"type": "TestProbe"}]},
      {"name": "c", "components": [{"type": "TestProbe"}]}]}})");
  // Shared by the cases and inactive throughout. In the second case b ends up here, outside the
  // trio, so destroying the trio leaves it behind, and its hooks stay held.
  GameObject* shelf = Inactive("shelf");
  struct Case {
    const char* what;
    std::function<void(GameObject* top)> hide;  // run by a's Awake, before b and c wake
    V created;
  };
  const Case cases[] = {
      {"b deactivated", [](GameObject* top) { top->transform()->Find("b")->gameObject->SetActive(false); },
       {"a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable"}},
      {"b moved under an inactive object",
       [shelf](GameObject* top) { top->transform()->Find("b")->SetParent(shelf->transform()); },
       {"a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable"}},
      {"the root deactivated", [](GameObject* top) { top->SetActive(false); }, {"a.Awake"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Has to be set before Instantiate, since a's Awake runs inside that call and uses the
    // function up.
    Hider::hide = c.hide;
    GameObject* trio = world.Instantiate(t);
    EXPECT_EQ(TakeCalls(), c.created);
    world.Destroy(trio);
    Frames(1);
    TakeCalls();
  }
}

TEST_F(WorldLifecycle, ChangesDuringUpdateTakeEffectSafely) {
  struct Case {
    const char* what;
    std::function<void(GameObject* a, GameObject* b)> act;  // run by a's second Update
    V frame2, frame3;
  };
  const Case cases[] = {
      {"Destroy a later one: it still updates this frame",
       [](GameObject*, GameObject* b) { engine::Destroy(b); },
       {"a.Update", "b.Update", "c.Update", "b.OnDisable", "b.OnDestroy"},
       {"a.Update", "c.Update"}},
      {"Destroy a later component",
       [](GameObject*, GameObject* b) { engine::Destroy(b->GetComponent<Probe>()); },
       {"a.Update", "b.Update", "c.Update", "b.OnDisable", "b.OnDestroy"},
       {"a.Update", "c.Update"}},
      {"DestroyImmediate a later one",
       [](GameObject*, GameObject* b) { engine::DestroyImmediate(b); },
       {"a.Update", "b.OnDisable", "b.OnDestroy", "c.Update"},
       {"a.Update", "c.Update"}},
      {"DestroyImmediate itself",
       [](GameObject* a, GameObject*) { engine::DestroyImmediate(a); },
       {"a.Update", "a.OnDisable", "a.OnDestroy", "b.Update", "c.Update"},
       {"b.Update", "c.Update"}},
      {"disable a later one",
       [](GameObject*, GameObject* b) { b->GetComponent<Probe>()->SetEnabled(false); },
       {"a.Update", "b.OnDisable", "c.Update"},
       {"a.Update", "c.Update"}},
      {"deactivate and reactivate a later one",
       [](GameObject*, GameObject* b) { b->SetActive(false), b->SetActive(true); },
       {"a.Update", "b.OnDisable", "b.OnEnable", "b.Update", "c.Update"},
       {"a.Update", "b.Update", "c.Update"}},
      {"add a component: Start before LateUpdate, Update from the next frame",
       [](GameObject*, GameObject* b) { b->AddComponent<Probe>()->name = "new"; },
       {"a.Update", "b.Awake", "b.OnEnable", "b.Update", "c.Update", "b.Start"},
       {"a.Update", "b.Update", "c.Update", "b.Update"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* a = world.CreateGameObject("a");
    GameObject* b = world.CreateGameObject("b");
    // a gets its Probe before b and c do, so its Update comes first and the action always hits
    // objects whose turn is still to come, or a itself.
    a->AddComponent<Probe>()->react = [&c, b](Probe& self, Hook h) {
      // The first frame, with count 1, lets all Starts pass, so the list for the second frame
      // holds just the updates and the effects of the action.
      if (h == Hook::Update && engine::Time::frameCount() == 2) c.act(self.gameObject, b);
    };
    b->AddComponent<Probe>();
    world.CreateGameObject("c")->AddComponent<Probe>();
    Frames(1);
    TakeCalls();
    Frames(1);
    EXPECT_EQ(TakeCallsExcept({"FixedUpdate", "LateUpdate"}), c.frame2);
    // Another frame shows the lasting result: an object that was removed or disabled stays out,
    // and one that was added or reactivated takes part.
    Frames(1);
    EXPECT_EQ(TakeCallsExcept({"FixedUpdate", "LateUpdate"}), c.frame3);
    for (GameObject* root : world.RootObjects()) world.Destroy(root);
    Frames(1);
    TakeCalls();
    // The action waits for frame count 2, so the clock has to go back to 0 or it would never run
    // in the cases after the first.
    world.Clock().frameCount = 0;
  }
}

TEST_F(WorldLifecycle, EnablingDuringUpdateJoinsFromTheNextFrame) {
  GameObject* a = world.CreateGameObject("a");
  GameObject* bObject = world.CreateGameObject("b");
  a->AddComponent<Probe>()->react = [bObject](Probe&, Hook h) {
    // b was disabled when this frame began, so it gets OnEnable now and its first Update in the
    // next frame. An object switched off and on again within one Update pass, as in the test
    // above, still updates in that pass.
    if (h == Hook::Update && engine::Time::frameCount() == 3) bObject->GetComponent<Probe>()->SetEnabled(true);
  };
  Probe* b = bObject->AddComponent<Probe>();
  Frames(1);
  // Disabled after its first frame, so Start is already done and doesn't show up again when b is
  // enabled in frame 3.
  b->SetEnabled(false);
  Frames(1);
  TakeCalls();
  Frames(1);
  EXPECT_EQ(TakeCallsExcept({"FixedUpdate", "LateUpdate"}), (V{"a.Update", "b.OnEnable"}));
  Frames(1);
  EXPECT_EQ(TakeCallsExcept({"FixedUpdate", "LateUpdate"}), (V{"a.Update", "b.Update"}));
}

TEST_F(WorldLifecycle, DestroyIsIdempotentAndDisablesTheWholeTreeBeforeDestroying) {
  GameObject* p = world.CreateGameObject("p");
  GameObject* c = world.CreateGameObject("c", p->transform());
  p->AddComponent<Probe>();
  Probe* cp = c->AddComponent<Probe>();
  Frames(1);
  TakeCalls();

  // The same tree is queued four times over: the root twice, then the child's component and the
  // child itself. Each hook still runs once, and both OnDisable calls come before the first
  // OnDestroy.
  world.Destroy(p);
  world.Destroy(p);
  world.Destroy(cp);
  world.Destroy(c);
  EXPECT_TRUE(p->IsAlive() && c->IsAlive() && cp->IsAlive()) << "alive until the end of the frame";
  Frames(1);
  EXPECT_EQ(TakeCallsExcept({"FixedUpdate", "Update", "LateUpdate"}),
            (V{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
  EXPECT_EQ(world.ObjectCount(), 0u);
  Frames(1);
  EXPECT_EQ(TakeCalls(), V{});
}

TEST_F(WorldLifecycle, DestroyingAComponentKeepsItsObject) {
  GameObject* go = world.CreateGameObject("a");
  Probe* first = go->AddComponent<Probe>();
  Probe* second = go->AddComponent<Probe>();
  second->name = "second";
  Ref<Probe> firstRef = first;
  world.Destroy(first);
  Frames(1);
  EXPECT_FALSE(firstRef);
  // The lookup moves on to the second Probe once the first is gone.
  EXPECT_EQ(go->GetComponent<Probe>(), second);
  EXPECT_TRUE(go->IsAlive());

  // An object can't exist without its transform, so the request is refused with a logged error and
  // the object stays as it was.
  world.Destroy(go->transform());
  Frames(1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "A Transform cannot be destroyed"), 1);
  EXPECT_TRUE(go->IsAlive());
  EXPECT_NE(go->transform(), nullptr);
}

TEST_F(WorldLifecycle, DelayedDestroyCountsScaledTime) {
  struct Case {
    float timeScale;
    int framesStillAlive;  // frames of kDt after Destroy(go, 0.05f) with the object still there
    int framesGone;        // frames after which it is gone (0: never within 50 frames)
  };
  // Halving the time scale doubles the wait from 3 frames to 6, and doubling it shortens the wait
  // to 2. At 0 the delay never runs out, so the object is still there after 50 frames.
  const Case cases[] = {{1, 2, 3}, {0.5f, 4, 6}, {2, 1, 2}, {0, 50, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("time scale " + std::to_string(c.timeScale));
    engine::Time::SetTimeScale(c.timeScale);
    GameObject* go = world.CreateGameObject("a");
    go->AddComponent<Probe>();
    Ref<GameObject> ref = go;
    world.Destroy(go, 0.05f);
    // The repeated request must not destroy the object twice, which is why the hooks are expected
    // once below.
    world.Destroy(go, 0.05f);
    Frames(c.framesStillAlive);
    EXPECT_TRUE(ref);
    if (c.framesGone) {
      // Runs just the remaining frames: at scale 0.5, 4 have passed and 2 more make 6. The fifth
      // frame is not checked on its own.
      Frames(c.framesGone - c.framesStillAlive);
      EXPECT_FALSE(ref);
      EXPECT_EQ(TakeCallsExcept({"FixedUpdate", "Update", "LateUpdate", "Start"}),
                (V{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
    } else {
      // With time standing still the delayed request would never remove the object, so it is
      // destroyed without a delay.
      world.Destroy(go);
      Frames(1);
    }
    TakeCalls();
  }
}

TEST_F(WorldLifecycle, DestroyImmediateRunsTheHooksNowAndHandlesReadNoneAtOnce) {
  GameObject* p = world.CreateGameObject("p");
  GameObject* c = world.CreateGameObject("c", p->transform());
  c->AddComponent<Probe>();
  TakeCalls();
  Ref<GameObject> pRef = p, cRef = c;
  Ref<Transform> tRef = c->transform();
  world.DestroyImmediate(p);
  EXPECT_EQ(TakeCalls(), (V{"c.OnDisable", "c.OnDestroy"}));
  // No frame has run since the call, so handles to the object, to its child and to the child's
  // transform must all read none straight away.
  EXPECT_FALSE(pRef || cRef || tRef);
  // The raw pointer is still used here and in the second call below, so the object's memory has to
  // outlast DestroyImmediate itself.
  EXPECT_FALSE(p->IsAlive());
  EXPECT_TRUE(world.RootObjects().empty());
  world.DestroyImmediate(p);  // again: nothing
  Frames(1);
  EXPECT_EQ(TakeCalls(), V{});
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(WorldLifecycle, RefReadsNoneOnceItsObjectIsGoneEvenWhenTheSlotIsReused) {
  GameObject* go = world.CreateGameObject("a");
  Probe* probe = go->AddComponent<Probe>();
  Ref<GameObject> goRef = go;
  Ref<Probe> probeRef = probe;
  // A Ref converts to a Ref of a base class and keeps tracking the same component, so it reads
  // none together with probeRef further down.
  Ref<engine::Component> asComponent = probeRef;
  Ref<engine::Behaviour> none = nullptr;
  EXPECT_EQ(goRef.Get(), go);
  EXPECT_EQ(asComponent.Get(), probe);
  EXPECT_TRUE(probeRef == probe);
  EXPECT_FALSE(none);

  world.Destroy(go);
  EXPECT_TRUE(goRef) << "Destroy waits for the end of the frame";
  Frames(1);
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(probeRef);
  EXPECT_FALSE(asComponent);
  // Written out as a call, because the arrow syntax would go on to dereference the null pointer.
  EXPECT_EQ(probeRef.operator->(), nullptr);

  std::vector<GameObject*> fresh;
  // Several new objects make it likely that the freed slot is taken again. The old handles must
  // not start to read one of the newcomers.
  for (int i = 0; i < 8; ++i) fresh.push_back(world.CreateGameObject("new"));
  EXPECT_FALSE(goRef) << "a reused slot has a new generation";
  EXPECT_FALSE(probeRef);
  Ref<GameObject> freshRef = fresh.back();
  EXPECT_EQ(freshRef.Get(), fresh.back());
}

TEST_F(WorldLifecycle, QuitReachesEveryComponentBeforeAnyDestroyHook) {
  GameObject* a = world.CreateGameObject("a");
  // b gets its Probe before a does, yet a is notified first below, so the notification doesn't
  // follow the order in which components were added.
  world.CreateGameObject("b", a->transform())->AddComponent<Probe>();
  a->AddComponent<Probe>();
  GameObject* c = world.CreateGameObject("c");
  c->AddComponent<Probe>();
  GameObject* doomed = world.CreateGameObject("doomed");
  doomed->AddComponent<Probe>();
  Frames(1);
  world.ApplicationPause(true);
  EXPECT_EQ(TakeCallsExcept({"Start", "FixedUpdate", "Update", "LateUpdate", "Awake", "OnEnable"}),
            (V{"a.Pause", "b.Pause", "c.Pause", "doomed.Pause"}));

  // A queued destroy doesn't take the object out of the quit: it still hears Quit with the others
  // and is destroyed after them.
  world.Destroy(doomed);  // queued when the quit comes
  world.ApplicationQuit();
  V got = TakeCallsExcept({"OnDisable"});
  // Four probes with one Quit and one OnDestroy each make 8. This asserts rather than expects,
  // because the ranges below step 4 entries into the list.
  ASSERT_EQ(got.size(), 8u);
  EXPECT_TRUE(std::all_of(got.begin(), got.begin() + 4, [](const std::string& s) { return s.ends_with(".Quit"); }));
  EXPECT_TRUE(std::all_of(got.begin() + 4, got.end(), [](const std::string& s) { return s.ends_with(".OnDestroy"); }));
  EXPECT_TRUE(world.IsQuitting());
  EXPECT_EQ(world.ObjectCount(), 0u);
  Frames(1);
  EXPECT_EQ(TakeCalls(), V{});
}

TEST_F(WorldLifecycle, QuitTeardownRunsUntilNothingIsLeft) {
  // A quit hook adds a component to a live object; a destroy hook makes a new object that makes another
  // one in its own destroy hook.
  GameObject* host = world.CreateGameObject("host");
  host->AddComponent<Probe>()->react = [](Probe& self, Hook h) {
    // The added Probe has no reaction of its own, so it hears Quit without adding another and the
    // chain stops there.
    if (h == Hook::Quit) self.gameObject->AddComponent<Probe>();
  };
  GameObject* maker = world.CreateGameObject("maker");
  // maker's OnDestroy creates heir, and heir's OnDestroy creates grandheir, which has no reaction.
  // Teardown therefore takes three rounds, with a Quit before the OnDestroy in each.
  maker->AddComponent<Probe>()->react = [this](Probe&, Hook h) {
    if (h != Hook::OnDestroy) return;
    world.CreateGameObject("heir")->AddComponent<Probe>()->react = [this](Probe&, Hook h2) {
      if (h2 == Hook::OnDestroy) world.CreateGameObject("grandheir")->AddComponent<Probe>();
    };
  };
  Frames(1);
  TakeCalls();
  world.ApplicationQuit();
  EXPECT_EQ(TakeCallsExcept({"Awake", "OnEnable", "OnDisable"}),
            (V{"host.Quit", "maker.Quit", "host.Quit", "host.OnDestroy", "host.OnDestroy", "maker.OnDestroy",
               "heir.Quit", "heir.OnDestroy", "grandheir.Quit", "grandheir.OnDestroy"}))
      << "the component added in a quit hook hears quit before any destroy hook; what destroy hooks make hears "
         "quit and is destroyed in turn";
  EXPECT_EQ(world.ObjectCount(), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
}

TEST_F(WorldLifecycle, AThrowingHookIsLoggedWithItsObjectAndTheFrameGoesOn) {
  GameObject* bad = Inactive("bad");
  bad->AddComponent<Probe>()->react = [](Probe& self, Hook h) {
    if (h == Hook::Awake) throw std::runtime_error("no parts");
    if (h == Hook::Update) {
      // An int is not a std::exception and carries no text, so it is logged as an unknown
      // exception. The action is queued before the throw below and still runs.
      self.Invoke(0, [] { throw 42; });
      throw std::runtime_error("broken gear");
    }
  };
  world.CreateGameObject("good")->AddComponent<Probe>();
  // The exception from Awake doesn't come out of SetActive, and bad still gets OnEnable, Start and
  // Update afterwards.
  bad->SetActive(true);
  Frames(1);
  EXPECT_EQ(TakeCallsExcept({"FixedUpdate", "LateUpdate"}),
            (V{"good.Awake", "good.OnEnable", "bad.Awake", "bad.OnEnable", "bad.Start", "good.Start", "bad.Update",
               "good.Update"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Exception in Awake of 'bad': no parts"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Exception in Update of 'bad': broken gear"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Unknown exception in delayed action of 'bad'"), 1);
}

TEST_F(WorldLifecycle, HooksOfADyingTreeCannotLeaveDanglingMembers) {
  GameObject* p = world.CreateGameObject("p");
  GameObject* other = world.CreateGameObject("other");
  GameObject* k = world.CreateGameObject("k", p->transform());
  engine::Component* added = p->transform();  // anything non-null
  k->AddComponent<Probe>()->react = [&](Probe& self, Hook h) {
    // Moves k out of the dying tree between its OnDisable and OnDestroy. Being part of the tree
    // when destruction began is what counts, so k is destroyed all the same.
    if (h == Hook::OnDisable) self.transform->SetParent(other->transform());
    if (h == Hook::OnDestroy) {
      // AddComponent on an object that is being destroyed returns null and logs an error. The
      // earlier non-null value of added makes that refusal visible.
      added = self.gameObject->AddComponent<Probe>();
      // The dying p can't take a new child. The object is still created but ends up as a root, so
      // the world is left with two roots, "other" and "spawned".
      world.CreateGameObject("spawned", p->transform());
    }
  };
  world.Destroy(p);
  Frames(2);
  EXPECT_EQ(other->transform()->childCount(), 0) << "moved out in OnDisable, destroyed with its old tree";
  EXPECT_EQ(added, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "cannot be added to 'k'"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "'spawned' cannot be moved under 'p'"), 1);
  ASSERT_EQ(world.RootObjects().size(), 2u);
  EXPECT_EQ(world.RootObjects()[1]->name, "spawned");
}

}  // namespace
}  // namespace enginetest
