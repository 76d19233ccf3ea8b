#pragma once
// The scene world: owns every GameObject and every system, runs the component life cycle and the frame.
// This header is the one place the frame is written down.
//
// A World is built from a WorldDef. Its constructor creates every system, in one listed order, and each
// phase runs its systems in that order, whatever the scene holds and whichever component came first:
//   input, UI events; physics, rope; tweens; navigation; animator, particles; camera; scene, UI, audio.
// A definition leaves out the scene renderer (headless and most test worlds) and the audio system.
// X::Of(world) only looks a system up; nothing creates one on first use.
//
// One frame, World::Step(dt):
//   1. Input phase: InputSystem (the frame's input), EventSystem (UI dispatch).
//   2. Fixed steps while the scaled-time accumulator holds a step: pending Start calls, FixedUpdate, then
//      the FixedStep phase: PhysicsWorld (simulation and trigger events), RopeSolver.
//   3. Pending Start calls; Update.
//   4. Delayed actions (Behaviour::Invoke), then routines.
//   5. Tweens phase: TweenSystem. Navigation phase: NavigationSystem. Animation phase: RopeSolver (flow),
//      AnimatorSystem (and its clips' events), ParticleSystemUpdater.
//   6. Pending Start calls; LateUpdate.
//   7. Camera phase: CameraSystem. Render phase: SceneRenderer, UIRenderer, AudioSystem.
//   8. End of frame: delayed destroys that came due, then queued destruction.
//
// Creation batches (Instantiate, scene load, activation of a subtree): Awake and OnEnable run inside the
// call, sorted by execution order (ties keep creation order); every Awake of the batch runs before any Start.
//
// Every callback into game code runs inside the frame guard (Guarded.h): what it throws is logged with its
// object and the frame goes on.
//
// Quit (ApplicationQuit): every live component hears OnApplicationQuit before any destroy hook; then every
// object is destroyed. What the hooks create on the way (in a quit or a destroy hook) hears quit in turn and
// is destroyed too: the teardown runs until nothing is left.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/Assert.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/TemplateAsset.h"
#include "engine/WorldDef.h"

namespace engine {

class Behaviour;
class TemplateAsset;

enum class FramePhase : uint32_t {
  Input = 1u << 0,
  FixedStep = 1u << 1,
  Tweens = 1u << 2,
  Navigation = 1u << 3,
  Animation = 1u << 4,
  Camera = 1u << 5,
  Render = 1u << 6,
};
inline constexpr int kFramePhaseCount = 7;

// "Input", "FixedStep" ...
const char* FramePhaseName(FramePhase phase);

namespace detail {
uint32_t NextSystemTypeIndex();
// A small number per system class, so a lookup is an index.
template <class T>
uint32_t SystemTypeIndex() {
  static const uint32_t index = NextSystemTypeIndex();
  return index;
}
}  // namespace detail

// A per-world service run at fixed places in the frame (physics, tweens, animation, rendering ...).
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual uint32_t Phases() const = 0;  // mask of FramePhase values
  virtual void Run(FramePhase phase, float deltaTime) = 0;
  // Called when a component of this world is destroyed, before its memory is freed: for systems that
  // override it, and of those only the ones that watch the component's class.
  virtual void OnComponentDestroyed(Component* /*c*/) {}
  // Whether OnComponentDestroyed wants components of c's class; asked once per class and world, so a system
  // that serves a few classes answers with its type tests here instead of in every notification.
  virtual bool WatchesDestruction(const Component& /*c*/) const { return true; }
};

struct TimeState {
  double time = 0;              // scaled seconds since start
  double unscaledTime = 0;      // real seconds since start (from frame deltas)
  float deltaTime = 0;          // scaled seconds of this frame
  float unscaledDeltaTime = 0;  // real seconds of this frame
  float fixedDeltaTime = 0.02f; // scaled seconds of one fixed step
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;  // cap of fixed-step simulation per frame, scaled seconds
  double fixedTime = 0;         // scaled time of the last fixed step
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

class World {
 public:
  // Creates every system the definition asks for, in the listed order (see above).
  explicit World(const WorldDef& def = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that static helpers (Time, Instantiate, Destroy) use, kept by the current Runtime. A new
  // World becomes current when none is; the destructor clears it. With none current, Current() is a
  // mistake of the caller: it asserts in debug builds; release builds log it once per run and answer an
  // empty fallback world, which is never made current.
  static World& Current();
  static World* CurrentOrNull();
  static void SetCurrent(World* world);

  // Creates an empty object (under parent when given). An inactive one is created without running any
  // hook, so components can be added and set up before its first activation.
  GameObject* CreateGameObject(std::string_view name = "GameObject", Transform* parent = nullptr, bool active = true);
  // Builds a template's object tree; creation hooks of its active objects run inside the call.
  GameObject* Instantiate(const TemplateAsset* asset, const Vector3* position = nullptr,
                          const Quaternion* rotation = nullptr, Transform* parent = nullptr);

  // Queues destruction at the end of the frame (or after delay seconds of scaled time). Idempotent.
  void Destroy(Object* object, float delay = 0);
  // Runs the disable and destroy hooks now; handles read none at once; memory goes at end of frame.
  void DestroyImmediate(Object* object);

  // Loads a scene file: destroys every non-persistent root object, then builds the scene's roots.
  bool LoadScene(std::string_view resourcePath);

  void Step(float deltaTime);

  void ApplicationPause(bool paused);
  // Quit notifications reach every live component before any destroy hook; then the scene is torn down.
  void ApplicationQuit();
  bool IsQuitting() const { return quitting; }

  TimeState& Clock() { return time; }
  const TimeState& Clock() const { return time; }

  // Roots of the scene in creation order.
  std::vector<GameObject*> RootObjects() const;
  size_t ObjectCount() const { return objects.size(); }

  // The world's system of class T, or nullptr when its definition left it out.
  template <class T>
  T* GetSystem() const {
    const uint32_t i = detail::SystemTypeIndex<T>();
    return i < systemsByIndex.size() ? static_cast<T*>(systemsByIndex[i]) : nullptr;
  }
  // The same for a system every world has (X::Of uses it).
  template <class T>
  T& System() const {
    T* s = GetSystem<T>();
    OVITRON_ASSERT(s);
    return *s;
  }
  // Names of the systems that run in phase, in the order they run.
  std::vector<std::string_view> SystemsIn(FramePhase phase) const;
  // Called with each system's name just before it runs (tests, profiling); empty to stop.
  using SystemTrace = std::function<void(std::string_view system, FramePhase phase)>;
  void SetSystemTrace(SystemTrace trace) { systemTrace = std::move(trace); }

  // Scheduler (used by Behaviour).
  RoutineId Schedule(Behaviour* owner, float delay, float repeatRate, bool repeating, bool unscaled,
                     std::function<void()> action);
  RoutineId StartRoutine(Behaviour* owner, std::function<bool()> step);
  void StopRoutine(RoutineId id);
  void StopAllRoutines(Behaviour* owner);

  // Engine-internal notifications.
  void OnHierarchyActivityMaybeChanged(GameObject& object, bool wasActiveInHierarchy);
  void OnComponentAttached(Component& c);
  void OnEnabledChanged(Component& c);
  void DropCallback(Component& c, uint8_t bit);
  // Activates several built roots as one creation batch (scene loads, instantiation).
  void ActivateBatch(const std::vector<GameObject*>& roots, const std::vector<bool>& activeFlags);

 private:
  struct DispatchList {
    uint8_t bit = 0;
    std::vector<Component*> items;
    bool locked = false;
    bool needsCompact = false;
    std::vector<Component*> pending;
  };
  struct Scheduled {
    RoutineId id = 0;
    Ref<Behaviour> owner;
    uint32_t epoch = 0;
    double due = 0;
    float repeatRate = 0;
    bool repeating = false;
    bool unscaled = false;
    uint64_t seq = 0;
    std::function<void()> action;
  };
  struct Routine {
    RoutineId id = 0;
    Ref<Behaviour> owner;
    uint32_t epoch = 0;
    uint64_t seq = 0;
    std::function<bool()> step;
  };
  struct DelayedDestroy {
    double due;
    uint32_t slot, generation;
  };

  struct SystemEntry {
    std::string_view name;
    WorldSystem* system;
  };
  template <class T, class... A>
  T& AddSystem(std::string_view name, A&&... args) {
    auto sys = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *sys;
    // Only a class that overrides OnComponentDestroyed hears destructions: the lookup finds WorldSystem's
    // own member otherwise.
    constexpr bool hearsDestruction =
        !std::is_same_v<decltype(&T::OnComponentDestroyed), void (WorldSystem::*)(Component*)>;
    AddSystemImpl(detail::SystemTypeIndex<T>(), name, std::move(sys), hearsDestruction);
    return ref;
  }
  void AddSystemImpl(uint32_t typeIndex, std::string_view name, std::unique_ptr<WorldSystem> sys,
                     bool hearsDestruction);
  void RunSystems(FramePhase phase, float dt);
  // Awake (once) and OnEnable of every component of batch that is in the active hierarchy, sorted first.
  void RunBatch(std::vector<Component*>& batch);
  // activeAsOf: the hierarchy epoch at which c's object was known to be in the active hierarchy.
  void Activate(Component& c, uint64_t activeAsOf);
  // Components of object and of its active, undestroyed descendants, whatever object's own flag says.
  void CollectSubtree(GameObject& object, std::vector<Component*>& out);
  void NotifyEnable(Component& c);
  void NotifyDisable(Component& c);
  void QueueStart(Component& c);
  void RunPendingStarts();
  void AddToLists(Component& c);
  void RemoveFromLists(Component& c);
  template <class F>
  void Dispatch(DispatchList& list, const char* what, F&& call);
  void MergePending(DispatchList& list);
  void Compact(DispatchList& list);
  void ServiceScheduler();
  void ServiceRoutines();
  void FlushDestroyed();
  void DestroyObjectNow(GameObject& object);
  void DestroyComponentNow(Component& c);
  void FreeDead();
  // Tells the systems that watch c's class that c is going.
  void NotifySystemsOfDestruction(Component& c);
  // Quit notifications to the live components that have not heard it; false when there were none.
  bool NotifyQuit();
  uint32_t EpochOf(Behaviour* b) const;

  std::vector<std::unique_ptr<GameObject>> objects;
  TimeState time;
  DispatchList fixedList, updateList, lateList;
  std::vector<Component*> startQueue;
  std::vector<Scheduled> scheduled;  // binary heap on (due, seq), one per clock
  std::vector<Scheduled> scheduledUnscaled;
  Scheduled* running = nullptr;  // the delayed action being run
  std::vector<Routine> routines;
  std::vector<DelayedDestroy> delayedDestroys;
  std::vector<Object*> destroyQueue;
  double fixedAccumulator = 0;
  bool hasDeadObjects = false;
  bool inStep = false;  // inside Step: dead objects are freed only after it
  uint64_t nextRoutineId = 1;
  uint64_t nextSeq = 1;
  uint64_t nextCreationSeq = 1;
  uint64_t hierarchyEpoch = 0;  // bumped whenever an object's active flag or parent changes
  bool quitting = false;
  std::vector<std::unique_ptr<WorldSystem>> systems;         // in the listed order
  std::vector<WorldSystem*> systemsByIndex;                  // by detail::SystemTypeIndex
  std::vector<SystemEntry> phaseSystems[kFramePhaseCount];  // each phase's run order (not owning)
  std::vector<WorldSystem*> destructionListeners;                // systems overriding OnComponentDestroyed
  std::unordered_map<const void*, uint32_t> destructionWatchers;  // class key -> bit per listener
  SystemTrace systemTrace;
};

// Static helpers over the current world.
GameObject* Instantiate(const TemplateAsset* asset, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const TemplateAsset* asset, Transform* parent = nullptr);
void Destroy(Object* object, float delay = 0);
void DestroyImmediate(Object* object);

}  // namespace engine

#include "engine/Behaviour.h"
#include "engine/Debug.h"

namespace engine {

namespace detail {
template <class T>
T* InstantiateTyped(const Template<T>& t, const Vector3* position, const Quaternion* rotation, Transform* parent) {
  if (!t.asset) {
    Debug::LogError("Instantiate: template '" + t.path + "' is not set or was not found");
    return nullptr;
  }
  GameObject* go = World::Current().Instantiate(t.asset, position, rotation, parent);
  if (!go) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    return go;
  } else {
    T* c = go->GetComponent<T>();
    if (!c) Debug::LogError("Template '" + t.path + "' has no component of the expected type at its root");
    return c;
  }
}
}  // namespace detail

// Instantiates a typed template and returns the T at its root (nullptr, logged, when there is none).
template <class T>
T* Instantiate(const Template<T>& t, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
  return detail::InstantiateTyped(t, &position, &rotation, parent);
}
template <class T>
T* Instantiate(const Template<T>& t, Transform* parent = nullptr) {
  return detail::InstantiateTyped(t, nullptr, nullptr, parent);
}

}  // namespace engine
