/*
 * Owns the game objects of a world and drives them frame by frame through Step. A component that
 * joins the active hierarchy gets Awake and OnEnable at once; a behaviour then waits in the start
 * queue, and after Start it enters the sorted lists that Dispatch walks. Systems run between those
 * walks, phase by phase. Removal is staged so that hooks may change anything: a list membership is
 * only a cleared bit until Compact, and a destroyed object is only marked dead until FreeDead
 * releases it outside a step. Delayed actions and routines carry their owner's runEpoch and drop
 * once it has moved on.
 */
#include "engine/World.h"

#include <algorithm>
#include <bit>

#include "engine/Animation/AnimatorSystem.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Behaviour.h"
#include "engine/Camera/CameraSystem.h"
#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/Guarded.h"
#include "engine/Input/InputSystem.h"
#include "engine/Navigation/NavigationSystem.h"
#include "engine/UI/GestureHost.h"
#include "engine/Particles/ParticleSystemUpdater.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Rope/RopeSolver.h"
#include "engine/Runtime.h"
#include "engine/Scene/SceneRenderer.h"
#include "engine/TemplateAsset.h"
#include "engine/Tween/TweenSystem.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/UIRenderer.h"
#include "engine/UI/UIScreen.h"

namespace engine {

namespace {

// The current world of a run, and the fallback answered when there is none.
struct WorldState {
  World* current = nullptr;
  std::unique_ptr<World> fallback;
  bool fallbackLogged = false;
};
// Kept per Runtime, so two runtimes can have different current worlds.
WorldState& Worlds() { return Runtime::State<WorldState>(); }

// One bit per dispatch list. The same bits are used in callbackMask, listMask, inItemsMask and
// inPendingMask of a component and in DispatchList::bit, so they must stay distinct.
constexpr uint8_t kFixedBit = 1;
constexpr uint8_t kUpdateBit = 2;
constexpr uint8_t kLateBit = 4;

// Execution order, ties in creation order.
constexpr auto ListLess = [](const Component* a, const Component* b) {
  // Both keys must stay fixed while a component is listed: the lists are searched with
  // std::upper_bound, which needs them sorted by this very order.
  if (a->ExecutionOrder() != b->ExecutionOrder()) return a->ExecutionOrder() < b->ExecutionOrder();
  return a->GetInstanceID() < b->GetInstanceID();
};

// A phase is a single set bit, and its position is the index: value 4 gives 2. Zero gives 32,
// which FramePhaseName catches, but RunSystems and SystemsIn index with the result directly and
// need a real phase.
int PhaseIndex(FramePhase phase) { return std::countr_zero(static_cast<uint32_t>(phase)); }

}  // namespace

const char* FramePhaseName(FramePhase phase) {
  // Listed in bit order, since the index comes from PhaseIndex; a new phase needs its name at the
  // matching place.
  static const char* const names[kFramePhaseCount] = {"Input",     "FixedStep", "Tweens", "Navigation",
                                                      "Animation", "Camera",    "Render"};
  const int i = PhaseIndex(phase);
  return i < kFramePhaseCount ? names[i] : "";
}

uint32_t detail::NextSystemTypeIndex() {
  static uint32_t next = 0;
  return next++;
}

World::World(const WorldDef& def) {
  fixedList.bit = kFixedBit;
  updateList.bit = kUpdateBit;
  lateList.bit = kLateBit;
  // The first world of a runtime becomes current by itself; a later one only through SetCurrent.
  if (WorldState& w = Worlds(); !w.current) w.current = this;
  // The listed order: each phase runs its systems in this order, whatever the scene holds.
  AddSystem<InputSystem>("InputSystem");
  AddSystem<ui::EventSystem>("EventSystem", *this);
  AddSystem<ui::GestureHost>("GestureHost", *this);
  AddSystem<PhysicsWorld>("PhysicsWorld", *this);
  AddSystem<RopeSolver>("RopeSolver");
  AddSystem<TweenSystem>("TweenSystem", *this);
  AddSystem<NavigationSystem>("NavigationSystem", *this);
  AddSystem<AnimatorSystem>("AnimatorSystem");
  AddSystem<ParticleSystemUpdater>("ParticleSystemUpdater");
  AddSystem<CameraSystem>("CameraSystem", *this);
  if (def.rendering) AddSystem<SceneRenderer>("SceneRenderer", *this);
  AddSystem<ui::UIScreen>("UIScreen", *this);
  AddSystem<ui::UIRenderer>("UIRenderer", *this);
  if (def.audio != AudioOutput::None)
    AddSystem<AudioSystem>("AudioSystem", def.audio == AudioOutput::Device);
}

World::~World() {
  // Tear down without hooks: free every object, then the systems, last made first.
  objects.clear();
  while (!systems.empty()) systems.pop_back();
  // The world can be current in a runtime other than the active one, so they are all visited; a
  // pointer left behind would make Current() return freed memory.
  const Runtime::SlotId id = Runtime::IdOf<WorldState>();
  Runtime::ForEach([this, id](Runtime& r) {
    if (WorldState* w = r.Find<WorldState>(id); w && w->current == this) w->current = nullptr;
  });
}

World& World::Current() {
  WorldState& w = Worlds();
  if (w.current) return *w.current;
  // A caller that reaches the world through the statics with none current: say so, then answer a world
  // that holds nothing, so the run goes on.
  OVITRON_ASSERT(w.current && "World::Current() with no current world");
  if (!w.fallbackLogged) {
    w.fallbackLogged = true;
    Debug::LogError("World::Current() called with no current world; using an empty fallback world");
  }
  if (!w.fallback) {
    // The constructor makes this world current, as none is at this point; the next line undoes
    // that.
    w.fallback = std::make_unique<World>(WorldDef{.rendering = false, .audio = AudioOutput::None});
    w.current = nullptr;  // never current: a new world still becomes current
  }
  return *w.fallback;
}
World* World::CurrentOrNull() { return Worlds().current; }
void World::SetCurrent(World* world) { Worlds().current = world; }

void World::AddSystemImpl(uint32_t typeIndex, std::string_view name, std::unique_ptr<WorldSystem> sys,
                          bool hearsDestruction) {
  // Indexes are handed out per system type for the whole process, so a world that lacks a system,
  // such as one without rendering, can have null gaps here.
  if (systemsByIndex.size() <= typeIndex) systemsByIndex.resize(typeIndex + 1, nullptr);
  systemsByIndex[typeIndex] = sys.get();
  if (hearsDestruction) destructionListeners.push_back(sys.get());
  OVITRON_ASSERT(destructionListeners.size() <= 32);  // destruction watchers are a bit per listener
  // A system that names several phases is entered in several lists; one whose Phases() is 0, like
  // UIScreen, is in none and is only reached by other code.
  for (int i = 0; i < kFramePhaseCount; ++i)
    if (sys->Phases() & (1u << i)) phaseSystems[i].push_back(SystemEntry{name, sys.get()});
  systems.push_back(std::move(sys));
}

std::vector<std::string_view> World::SystemsIn(FramePhase phase) const {
  std::vector<std::string_view> out;
  for (const SystemEntry& e : phaseSystems[PhaseIndex(phase)]) out.push_back(e.name);
  return out;
}

void World::RunSystems(FramePhase phase, float dt) {
  for (const SystemEntry& e : phaseSystems[PhaseIndex(phase)]) {
    if (systemTrace) systemTrace(e.name, phase);
    e.system->Run(phase, dt);
  }
}

// ---------------------------------------------------------------------------------------------- objects

GameObject* World::CreateGameObject(std::string_view name, Transform* parent, bool active) {
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject* go = owned.get();
  go->name = std::string(name);
  go->world = this;
  // Set before the Transform is attached, because OnComponentAttached looks at the object's
  // activity to decide whether to run hooks.
  go->active = active;
  go->components.reserve(4);
  objects.push_back(std::move(owned));
  auto t = std::make_unique<Transform>();
  go->transformComponent = t.get();
  go->Attach(std::move(t), detail::TypeKey<Transform>(), 0);
  if (!parent) return go;
  Transform* placed = go->transformComponent;
  // An active object, or one under a destroyed parent, goes through SetParent instead, which does
  // the checks and notifications.
  if (!active && !parent->gameObject->destroyed) {
    // A new inactive object has no hook to run and no old place: it joins the parent's children as they
    // stand (what templates build), without the checks and notifications of a move.
    placed->parentTransform = parent;
    parent->children.push_back(placed);
  } else {
    placed->SetParent(parent, false);
  }
  return go;
}

GameObject* World::Instantiate(const TemplateAsset* asset, const Vector3* position, const Quaternion* rotation,
                               Transform* parent) {
  if (!asset) {
    Debug::LogError("Instantiate called with no template");
    return nullptr;
  }
  // Receives the activity the template wants for the roots. They are built inactive, so no hook
  // runs until the whole tree stands.
  std::vector<bool> activeFlags;
  std::vector<GameObject*> roots = asset->BuildInactive(*this, parent, activeFlags);
  if (roots.empty()) return nullptr;
  GameObject* root = roots.front();
  // Placed before activation, so that Awake and OnEnable already see the final position and
  // rotation. Only the first root is placed and returned.
  if (position) root->transform()->SetPosition(*position);
  if (rotation) root->transform()->SetRotation(*rotation);
  ActivateBatch(roots, activeFlags);
  return root;
}

void World::ActivateBatch(const std::vector<GameObject*>& roots, const std::vector<bool>& activeFlags) {
  std::vector<Component*> batch;
  for (size_t i = 0; i < roots.size(); ++i) {
    GameObject* r = roots[i];
    // A root without a flag counts as active.
    bool wanted = i < activeFlags.size() ? activeFlags[i] : true;
    if (!wanted) continue;
    // No hook runs inside this loop, so the first Awake already finds the wanted roots switched
    // on. Under an inactive parent only the flag is set; the hooks follow when the parent is
    // activated.
    r->active = true;
    if (r->activeInHierarchy()) CollectSubtree(*r, batch);
  }
  RunBatch(batch);
}

// Inactive roots are included. The result is a copy, so callers can destroy while they walk it.
std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects)
    if (!o->destroyed && o->IsAlive() && !o->transform()->parent()) out.push_back(o.get());
  return out;
}

// ------------------------------------------------------------------------------------------- activation

void World::OnComponentAttached(Component& c) {
  c.creationSeq = nextCreationSeq++;
  // A behaviour starts out subscribed to all three walks; DropCallback takes single ones away.
  if (c.isBehaviour) c.callbackMask = kFixedBit | kUpdateBit | kLateBit;
  if (c.gameObject->activeInHierarchy()) Activate(c, hierarchyEpoch);
}

// Lists parents before their children and leaves out an inactive child with everything below it.
// The starting object itself is not tested, because a deactivation lists it when its own flag is
// already off.
void World::CollectSubtree(GameObject& object, std::vector<Component*>& out) {
  for (const auto& c : object.components) out.push_back(c.get());
  for (Transform* child : object.transformComponent->Children())
    if (child->gameObject->active && !child->gameObject->destroyed) CollectSubtree(*child->gameObject, out);
}

void World::RunBatch(std::vector<Component*>& batch) {
  // Built trees are usually listed in creation order already.
  if (!std::is_sorted(batch.begin(), batch.end(), ListLess)) std::sort(batch.begin(), batch.end(), ListLess);
  // Every member of a batch is in the active hierarchy when it is listed, and stays so until a hook moves
  // or deactivates something (which bumps the epoch): till then no walk up the tree is needed.
  const uint64_t listed = hierarchyEpoch;
  // Awake and OnEnable run back to back for one component before the next gets its turn: with A
  // sorted before B, A.OnEnable comes before B.Awake.
  for (Component* c : batch) Activate(*c, listed);
}

void World::Activate(Component& c, uint64_t activeAsOf) {
  // The walk up the tree is made only when the epoch has moved since the caller looked, so the
  // common case costs one comparison.
  auto gone = [&] {
    return c.destroyed || !c.IsAlive() || (hierarchyEpoch != activeAsOf && !c.gameObject->activeInHierarchy());
  };
  if (gone()) return;
  if (!c.awoken) {
    // Set before the call, so that a nested activation from inside Awake cannot run it a second
    // time.
    c.awoken = true;
    Guarded(c, "Awake", [&c] { c.Awake(); });
    if (gone()) return;
  }
  // Awake may have switched the component off and on again, in which case OnEnabledChanged has
  // already sent OnEnable; the flag keeps it from being sent twice. A component that cannot be
  // disabled counts as enabled whatever its flag says.
  if ((c.enabled || !c.CanBeDisabled()) && !c.enabledNotified) NotifyEnable(c);
}

void World::NotifyEnable(Component& c) {
  // Set before the hook, so that a component disabling itself inside OnEnable still gets its
  // OnDisable. The check after the hook then keeps it off the lists and out of the start queue.
  c.enabledNotified = true;
  Guarded(c, "OnEnable", [&c] { c.OnEnable(); });
  if (!c.enabledNotified || !c.isBehaviour) return;
  // Start runs once in a component's life: one that has had it rejoins the lists directly when
  // enabled again.
  if (c.started)
    AddToLists(c);
  else
    QueueStart(c);
}

void World::NotifyDisable(Component& c) {
  if (!c.enabledNotified) return;
  c.enabledNotified = false;
  // Off the lists before the hook runs, so a walk in progress skips the component from here on. An
  // entry in the start queue stays; RunPendingStarts passes over it if the component is still
  // disabled then.
  RemoveFromLists(c);
  Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
}

void World::OnHierarchyActivityMaybeChanged(GameObject& object, bool wasActive) {
  // Raised even if this object's activity turns out unchanged, because a batch under way can no
  // longer rely on what it saw when it was listed.
  ++hierarchyEpoch;
  bool now = object.activeInHierarchy();
  if (now == wasActive) return;
  // The subtree is listed before any hook runs: hooks may add components, reparent or destroy.
  std::vector<Component*> batch;
  CollectSubtree(object, batch);
  if (now) {
    RunBatch(batch);
  } else {
    // The epoch rises for the whole subtree before any OnDisable. An action scheduled at epoch 4
    // finds 5 when it falls due and drops, even if the object is active again by then. Switching
    // off just a component does not raise it, so its delayed actions and routines go on.
    for (Component* c : batch) ++c->runEpoch;  // delayed actions of the subtree drop
    for (Component* c : batch) NotifyDisable(*c);
  }
}

void World::OnEnabledChanged(Component& c) {
  if (c.destroyed) return;
  if (c.enabled) {
    // A component that has not had Awake is left alone here; Activate sends both hooks once its
    // object is active.
    if (c.awoken && c.gameObject->activeInHierarchy() && !c.enabledNotified) NotifyEnable(c);
  } else {
    NotifyDisable(c);
  }
}

// ---------------------------------------------------------------------------------------- dispatch lists

void World::QueueStart(Component& c) {
  // The flag survives a disable, so enabling again before the queue is served does not enter the
  // component twice.
  if (c.startQueued || c.started) return;
  c.startQueued = true;
  startQueue.push_back(&c);
}

void World::RunPendingStarts() {
  // A Start may create or enable other behaviours; they land in the emptied queue and are started
  // by the next turn of this loop, within the same call. Sorting holds within one batch, so a late
  // arrival runs after the current batch whatever its execution order.
  while (!startQueue.empty()) {
    std::vector<Component*> batch;
    batch.swap(startQueue);
    if (!std::is_sorted(batch.begin(), batch.end(), ListLess)) std::sort(batch.begin(), batch.end(), ListLess);
    for (Component* c : batch) {
      // Cleared before the checks: a component passed over because it is disabled can then be
      // queued again by its next OnEnable.
      c->startQueued = false;
      if (c->destroyed || !c->IsAlive() || !c->enabledNotified || c->started) continue;
      c->started = true;
      auto* b = static_cast<Behaviour*>(c);
      Guarded(*c, "Start", [b] { b->Start(); });
      // Start may have disabled or destroyed its own component. If it was only disabled, the next
      // OnEnable lists it, since started is already set.
      if (c->enabledNotified && !c->destroyed) AddToLists(*c);
    }
  }
}

void World::AddToLists(Component& c) {
  for (DispatchList* list : {&fixedList, &updateList, &lateList}) {
    uint8_t bit = list->bit;
    if (!(c.callbackMask & bit)) continue;
    // listMask says that the component should be called; inItemsMask and inPendingMask say where
    // its pointer physically is. One removed and added again before Compact is still in items, so
    // setting this bit is enough and no second entry is made.
    c.listMask |= bit;
    if ((c.inItemsMask & bit) || (c.inPendingMask & bit)) continue;
    if (list->locked) {
      // Inserting could reallocate or shift the array being walked, so the entry waits for
      // MergePending and gets its first call in the next dispatch of this list.
      c.inPendingMask |= bit;
      list->pending.push_back(&c);
    } else {
      auto it = std::upper_bound(list->items.begin(), list->items.end(), &c, ListLess);
      list->items.insert(it, &c);
      c.inItemsMask |= bit;
    }
  }
}

void World::RemoveFromLists(Component& c) {
  for (DispatchList* list : {&fixedList, &updateList, &lateList}) {
    if (c.listMask & list->bit) {
      // Only the bit goes, never the entry itself, so this can be called in the middle of a walk;
      // Compact takes the pointer out later.
      c.listMask &= static_cast<uint8_t>(~list->bit);
      list->needsCompact = true;
    }
  }
}

void World::DropCallback(Component& c, uint8_t bit) {
  c.callbackMask &= static_cast<uint8_t>(~bit);
  for (DispatchList* list : {&fixedList, &updateList, &lateList})
    if (list->bit == bit && (c.listMask & bit)) {
      c.listMask &= static_cast<uint8_t>(~bit);
      list->needsCompact = true;
    }
}

void World::Compact(DispatchList& list) {
  if (!list.needsCompact || list.locked) return;
  const uint8_t bit = list.bit;
  // The predicate also clears inItemsMask, which must match the contents of items; otherwise
  // AddToLists would take a removed component for present and not insert it again.
  auto keep = std::remove_if(list.items.begin(), list.items.end(), [bit](Component* c) {
    if (c->listMask & bit) return false;
    c->inItemsMask &= static_cast<uint8_t>(~bit);
    return true;
  });
  list.items.erase(keep, list.items.end());
  list.needsCompact = false;
}

void World::MergePending(DispatchList& list) {
  OVITRON_ASSERT(!list.locked);
  if (list.pending.empty()) return;
  const uint8_t bit = list.bit;
  std::vector<Component*> pending;
  pending.swap(list.pending);
  for (Component* c : pending) {
    c->inPendingMask &= static_cast<uint8_t>(~bit);
    // Removed again while it waited: the pointer is simply dropped.
    if (!(c->listMask & bit) || (c->inItemsMask & bit)) continue;
    auto it = std::upper_bound(list.items.begin(), list.items.end(), c, ListLess);
    list.items.insert(it, c);
    c->inItemsMask |= bit;
  }
}

// Calls one callback on the behaviours of a list in sorted order. While the list is locked,
// additions go to pending and removals only clear bits, so hooks can change membership freely;
// Compact and MergePending settle both afterwards.
template <class F>
void World::Dispatch(DispatchList& list, const char* what, F&& call) {
  // A list is walked by one dispatch at a time: a nested one would unlock it under the outer walk.
  OVITRON_ASSERT(!list.locked);
  Compact(list);
  list.locked = true;
  const uint8_t bit = list.bit;
  // Size and pointer can be taken once because nothing inserts into or erases from items while the
  // list is locked.
  const size_t n = list.items.size();
  Component* const* items = list.items.data();
  for (size_t i = 0; i < n; ++i) {
    Component* c = items[i];
    // The bit is read right before the call, so a behaviour disabled or destroyed by an earlier
    // one in the same walk is skipped. Its memory is still there, as FreeDead does nothing during
    // a step.
    if (c->listMask & bit) Guarded(*c, what, [&] { call(static_cast<Behaviour*>(c)); });
  }
  list.locked = false;
  Compact(list);
  MergePending(list);
}

// --------------------------------------------------------------------------------------------- the frame

void World::Step(float deltaTime) {
  if (deltaTime < 0) deltaTime = 0;
  // Holds back FreeDead until the end of the frame, even when a hook destroys immediately.
  inStep = true;
  TimeState& t = time;
  ++t.frameCount;
  t.unscaledDeltaTime = deltaTime;
  t.unscaledTime += deltaTime;
  t.deltaTime = deltaTime * t.timeScale;
  t.time += t.deltaTime;

  RunSystems(FramePhase::Input, t.deltaTime);

  // The cap limits catch-up after a long frame: with a maximum of 0.1, a frame of 2 seconds
  // advances time by 2 but adds only 0.1 here, so fixed time falls behind instead of running a
  // long burst of steps.
  fixedAccumulator += std::min(t.deltaTime, t.maximumDeltaTime);
  const double step = t.fixedDeltaTime;
  // With a step of 0.02, adding 0.05 to an empty accumulator runs two steps and carries 0.01 over.
  // The small tolerance admits a sum that rounding left just short of a full step, and a step of
  // zero or less runs nothing instead of looping forever.
  while (step > 0 && fixedAccumulator + 1e-9 >= step) {
    fixedAccumulator -= step;
    t.fixedTime += step;
    t.inFixedStep = true;
    // Before each fixed walk, so that a behaviour made in the previous step has had Start before
    // its first FixedUpdate.
    RunPendingStarts();
    Dispatch(fixedList, "FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); });
    RunSystems(FramePhase::FixedStep, t.fixedDeltaTime);
    t.inFixedStep = false;
  }

  RunPendingStarts();
  Dispatch(updateList, "Update", [](Behaviour* b) { b->Update(); });
  // After Update, so an action scheduled there with no delay still runs in this frame.
  ServiceScheduler();
  ServiceRoutines();
  RunSystems(FramePhase::Tweens, t.deltaTime);
  RunSystems(FramePhase::Navigation, t.deltaTime);
  RunSystems(FramePhase::Animation, t.deltaTime);
  // Behaviours enabled since the last call get Start now and LateUpdate in this frame; their first
  // Update comes in the next one.
  RunPendingStarts();
  Dispatch(lateList, "LateUpdate", [](Behaviour* b) { b->LateUpdate(); });
  RunSystems(FramePhase::Camera, t.deltaTime);
  // Rendering gets the unscaled delta, unlike the other phases, so it keeps advancing when
  // timeScale is 0.
  RunSystems(FramePhase::Render, t.unscaledDeltaTime);
  // The order matters: queued destruction runs its hooks while inStep still protects memory, and
  // only after the flag is cleared can FreeDead release anything.
  FlushDestroyed();
  inStep = false;
  FreeDead();
}

// -------------------------------------------------------------------------------------------- scheduler

namespace {
// The standard heap functions keep the greatest element in front, so the comparison is reversed to
// put the earliest due time there. Equal times go by sequence number, first scheduled first.
template <class S>
bool HeapLater(const S& a, const S& b) {
  if (a.due != b.due) return a.due > b.due;
  return a.seq > b.seq;
}
}  // namespace

uint32_t World::EpochOf(Behaviour* b) const { return b->runEpoch; }

RoutineId World::Schedule(Behaviour* owner, float delay, float repeatRate, bool repeating, bool unscaled,
                          std::function<void()> action) {
  // Id 0 means nothing was scheduled; StopRoutine ignores it.
  if (!owner || !owner->IsAlive() || !action) return 0;
  if (!owner->gameObject->activeInHierarchy()) {
    Debug::LogWarning("Delayed action on inactive object '" + owner->gameObject->name + "' ignored", owner);
    return 0;
  }
  Scheduled s;
  s.id = nextRoutineId++;
  s.owner = owner;
  s.epoch = owner->runEpoch;
  // A negative delay counts as zero. Scaled entries use the world's scaled clock and stand still
  // while timeScale is 0; unscaled ones go on.
  s.due = (unscaled ? time.unscaledTime : time.time) + std::max(0.0f, delay);
  s.repeatRate = std::max(0.0f, repeatRate);
  s.repeating = repeating;
  s.unscaled = unscaled;
  s.seq = nextSeq++;
  s.action = std::move(action);
  auto& heap = unscaled ? scheduledUnscaled : scheduled;
  heap.push_back(std::move(s));
  std::push_heap(heap.begin(), heap.end(), HeapLater<Scheduled>);
  return heap.back().id;
}

// The step is not called here: it runs once per ServiceRoutines until it returns something other
// than true or its owner goes away.
RoutineId World::StartRoutine(Behaviour* owner, std::function<bool()> step) {
  if (!owner || !owner->IsAlive() || !step) return 0;
  if (!owner->gameObject->activeInHierarchy()) {
    Debug::LogWarning("Routine on inactive object '" + owner->gameObject->name + "' ignored", owner);
    return 0;
  }
  Routine r;
  r.id = nextRoutineId++;
  r.owner = owner;
  r.epoch = owner->runEpoch;
  r.seq = nextSeq++;
  r.step = std::move(step);
  routines.push_back(std::move(r));
  return routines.back().id;
}

void World::StopRoutine(RoutineId id) {
  if (id == 0) return;
  // A delayed action can stop itself: with its owner cleared, ServiceScheduler does not arm it
  // again.
  if (running && running->id == id) running->owner.Reset();
  // Entries lose their owner but stay in place, since erasing would break the heap order. They are
  // discarded when they come due.
  for (auto* heap : {&scheduled, &scheduledUnscaled})
    for (Scheduled& s : *heap)
      if (s.id == id) s.owner.Reset();
  for (Routine& r : routines)
    if (r.id == id) r.owner.Reset();
}

// Covers delayed actions as well as routines.
void World::StopAllRoutines(Behaviour* owner) {
  if (running && running->owner.Get() == owner) running->owner.Reset();
  for (auto* heap : {&scheduled, &scheduledUnscaled})
    for (Scheduled& s : *heap)
      if (s.owner.Get() == owner) s.owner.Reset();
  for (Routine& r : routines)
    if (r.owner.Get() == owner) r.owner.Reset();
}

void World::ServiceScheduler() {
  const uint64_t limit = nextSeq;  // entries made during this service wait for the next one
  for (auto* heapPtr : {&scheduled, &scheduledUnscaled}) {
    auto& heap = *heapPtr;
    // The two heaps run on different clocks, which is why they are separate: due times from both
    // could not be compared.
    const double now = heapPtr == &scheduled ? time.time : time.unscaledTime;
    std::vector<Scheduled> deferred;
    while (!heap.empty() && heap.front().due <= now) {
      std::pop_heap(heap.begin(), heap.end(), HeapLater<Scheduled>);
      Scheduled s = std::move(heap.back());
      heap.pop_back();
      // Set aside rather than pushed back, because it is already due and would come straight to
      // the front again, keeping this loop busy without end.
      if (s.seq >= limit) {
        deferred.push_back(std::move(s));
        continue;
      }
      Behaviour* owner = s.owner.Get();
      if (!owner || owner->runEpoch != s.epoch || !owner->gameObject->activeInHierarchy()) continue;
      running = &s;  // out of the heap while it runs: StopRoutine finds it here
      Guarded(*owner, "delayed action", [&s] { s.action(); });
      running = nullptr;
      owner = s.owner.Get();
      if (s.repeating && owner && owner->runEpoch == s.epoch) {
        // Counted from the due time and not from now, so the rhythm does not drift. An entry due
        // at 1.0 with a rate of 0.5, served at 2.2, runs once and is due at 1.5; it catches up by
        // one run per service, not in a burst.
        s.due += s.repeatRate;
        s.seq = nextSeq++;
        deferred.push_back(std::move(s));
      }
    }
    for (Scheduled& s : deferred) {
      heap.push_back(std::move(s));
      std::push_heap(heap.begin(), heap.end(), HeapLater<Scheduled>);
    }
  }
}

void World::ServiceRoutines() {
  // Taken afresh, so a routine started by a delayed action just before gets its first step in this
  // frame, while one started by another routine waits.
  const uint64_t limit = nextSeq;
  for (size_t i = 0; i < routines.size(); ++i) {
    if (routines[i].seq >= limit) continue;
    Behaviour* owner = routines[i].owner.Get();
    if (!owner || owner->runEpoch != routines[i].epoch || !owner->gameObject->activeInHierarchy()) {
      // Marked only; removal waits for the end, so indexes stay valid while steps add or stop
      // routines.
      routines[i].owner.Reset();
      continue;
    }
    // Stays false unless the step returns true, so a step that does not finish normally ends its
    // routine.
    bool keep = false;
    std::function<bool()> step = routines[i].step;  // the vector may grow during the call
    Guarded(*owner, "routine", [&] { keep = step(); });
    if (!keep) routines[i].owner.Reset();
  }
  std::erase_if(routines, [](const Routine& r) { return !r.owner; });
}

// ------------------------------------------------------------------------------------------ destruction

void World::Destroy(Object* object, float delay) {
  if (!object || !object->IsAlive()) return;
  if (delay > 0) {
    // Holds slot and generation instead of a pointer, since the object may be destroyed and freed
    // before the delay is over. The delay runs on scaled time.
    delayedDestroys.push_back({time.time + delay, object->HandleSlot(), object->HandleGeneration()});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->destroyQueued) return;
    // Guards against a second entry in the queue. The object itself stays fully active until
    // FlushDestroyed reaches it.
    go->destroyQueued = true;
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (c->destroyQueued) return;
    if (dynamic_cast<Transform*>(c)) {
      Debug::LogError("A Transform cannot be destroyed on its own; destroy its GameObject", c->gameObject);
      return;
    }
    c->destroyQueued = true;
  } else {
    Debug::LogWarning("Destroy of an asset '" + object->name + "' ignored");
    return;
  }
  destroyQueue.push_back(object);
}

// The hooks run before this returns, but the memory stays until FreeDead. A Transform is passed
// over without a message.
void World::DestroyImmediate(Object* object) {
  if (!object || !object->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(object))
    DestroyObjectNow(*go);
  else if (auto* c = dynamic_cast<Component*>(object); c && !dynamic_cast<Transform*>(c))
    DestroyComponentNow(*c);
}

void World::DestroyComponentNow(Component& c) {
  if (c.destroyed) return;
  // Set first, so that a hook that destroys the same component again returns at once, and enabling
  // it has no effect.
  c.destroyed = true;
  ++c.runEpoch;
  NotifyDisable(c);
  // Only a component that has had Awake hears OnDestroy. It is marked dead last, so it still
  // counts as alive in its hooks and for the listening systems.
  if (c.awoken) Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
  RemoveFromLists(c);
  NotifySystemsOfDestruction(c);
  c.MarkDead();
  hasDeadObjects = true;
}

void World::DestroyObjectNow(GameObject& object) {
  if (object.destroyed) return;
  // List the subtree and its components first: hooks may reparent or destroy. Destroyed objects take no
  // new components or children (GameObject::Attach, Transform::SetParent).
  std::vector<GameObject*> subtree;
  std::vector<Component*> comps;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->destroyed) continue;
    o->destroyed = true;
    subtree.push_back(o);
    for (const auto& c : o->components) comps.push_back(c.get());
    for (Transform* child : o->transformComponent->Children()) stack.push_back(child->gameObject);
  }
  for (Component* c : comps) ++c->runEpoch;
  // All OnDisable calls of the subtree come before the first OnDestroy, so no component is torn
  // down while another is still enabled.
  for (Component* c : comps) NotifyDisable(*c);
  for (Component* c : comps)
    if (c->awoken && !c->destroyed) {
      c->destroyed = true;
      Guarded(*c, "OnDestroy", [c] { c->OnDestroy(); });
    }
  // The root leaves its parent; so does any member a hook moved under a live object.
  for (GameObject* o : subtree) {
    Transform* parent = o->transformComponent->parent();
    // Links between two destroyed objects are left as they are, since both go; a live parent must
    // not keep a child that will be freed.
    if (parent && !parent->gameObject->destroyed) o->transformComponent->DetachFromParent();
  }
  for (Component* c : comps) {
    c->destroyed = true;
    RemoveFromLists(*c);
    NotifySystemsOfDestruction(*c);
    c->MarkDead();
  }
  for (GameObject* o : subtree) o->MarkDead();
  hasDeadObjects = true;
}

void World::NotifySystemsOfDestruction(Component& c) {
  // One bit per listener: if those at 0 and 3 are interested, the mask is 9, and the loop at the
  // end visits 0, then 3, clearing the lowest bit each time.
  auto watchers = [this](const Component& of) {
    uint32_t mask = 0;
    for (size_t i = 0; i < destructionListeners.size(); ++i)
      if (destructionListeners[i]->WatchesDestruction(of)) mask |= uint32_t{1} << i;
    return mask;
  };
  uint32_t mask;
  if (!c.typeKey) {
    mask = watchers(c);
  } else if (auto it = destructionWatchers.find(c.typeKey); it != destructionWatchers.end()) {
    mask = it->second;
  } else {
    // The answer for the first component of a type is reused for the others, so WatchesDestruction
    // must depend on the type alone. Components without a type key are asked about individually.
    mask = destructionWatchers.emplace(c.typeKey, watchers(c)).first->second;
  }
  for (; mask; mask &= mask - 1) destructionListeners[std::countr_zero(mask)]->OnComponentDestroyed(&c);
}

void World::FlushDestroyed() {
  if (!delayedDestroys.empty()) {
    std::vector<DelayedDestroy> due;
    std::erase_if(delayedDestroys, [&](const DelayedDestroy& d) {
      if (d.due > time.time) return false;
      due.push_back(d);
      return true;
    });
    for (const DelayedDestroy& d : due)
      if (Object* o = Object::Resolve(d.slot, d.generation)) Destroy(o);
  }
  while (!destroyQueue.empty()) {
    std::vector<Object*> queue;
    // Hooks may queue more objects while this batch is processed; they go into the emptied queue
    // and the outer loop picks them up before the flush ends.
    queue.swap(destroyQueue);
    for (Object* o : queue) {
      if (!o->IsAlive()) continue;
      if (auto* go = dynamic_cast<GameObject*>(o))
        DestroyObjectNow(*go);
      else if (auto* c = dynamic_cast<Component*>(o))
        DestroyComponentNow(*c);
    }
  }
}

void World::FreeDead() {
  // Memory goes only between frames: a list walk in progress may still hold the dead.
  if (!hasDeadObjects || inStep) return;
  hasDeadObjects = false;
  // Every list that holds raw pointers is cleared of the dead before anything is freed, since the
  // tests read the objects themselves. A new list of raw pointers would need the same treatment
  // here.
  std::erase_if(destroyQueue, [](Object* o) { return !o->IsAlive(); });
  for (DispatchList* list : {&fixedList, &updateList, &lateList}) {
    Compact(*list);
    std::erase_if(list->pending, [](Component* c) { return !c->IsAlive(); });
  }
  std::erase_if(startQueue, [](Component* c) { return !c->IsAlive(); });
  for (auto& o : objects) {
    if (!o->IsAlive()) continue;
    // Dead components of living objects go one by one; those of a dead object go with it in the
    // last line.
    std::erase_if(o->components, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
  }
  std::erase_if(objects, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
}

// ----------------------------------------------------------------------------------- application events

void World::ApplicationPause(bool paused) {
  // Held through Ref because a hook may destroy components that are still to be told. Inactive and
  // disabled ones are told too.
  std::vector<Ref<Component>> all;
  for (const auto& o : objects)
    if (o->IsAlive())
      for (const auto& c : o->components) all.emplace_back(c.get());
  for (const Ref<Component>& r : all)
    if (Component* c = r.Get()) Guarded(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

bool World::NotifyQuit() {
  std::vector<Ref<Component>> unheard;
  for (const auto& o : objects)
    if (o->IsAlive())
      for (const auto& c : o->components)
        if (!c->quitNotified && c->IsAlive()) unheard.emplace_back(c.get());
  for (const Ref<Component>& r : unheard)
    if (Component* c = r.Get()) {
      // Set before the hook, so that no component hears quit twice. The return value tells the
      // caller that there were some to tell, and that hooks may have added more.
      c->quitNotified = true;
      Guarded(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
  return !unheard.empty();
}

void World::ApplicationQuit() {
  if (quitting) return;
  quitting = true;
  // Hooks may create objects on the way (a component added in a quit hook, an object made in a destroy
  // hook): each pass tells every component that has not heard quit yet, then destroys what is left, until
  // nothing is. The bound only stops hooks that create without end.
  constexpr int kMaxPasses = 64;
  int passes = 0;
  for (; passes < kMaxPasses; ++passes) {
    while (passes < kMaxPasses && NotifyQuit()) ++passes;  // every quit hook before any destroy hook
    const std::vector<GameObject*> roots = RootObjects();
    if (roots.empty()) break;
    // A root destroyed by the hooks of an earlier one is skipped inside DestroyObjectNow; its
    // pointer is still good because freeing comes after this loop.
    for (GameObject* root : roots) DestroyObjectNow(*root);
    FreeDead();
  }
  if (passes == kMaxPasses)
    Debug::LogError("Quit: hooks kept creating objects; " + std::to_string(RootObjects().size()) +
                    " root objects are freed without their destroy hooks");
  FreeDead();
}

bool World::LoadScene(std::string_view resourcePath) {
  // Loaded before anything is destroyed, so a missing scene leaves the running one untouched.
  const TemplateAsset* scene = TemplateAsset::Load(resourcePath);
  if (!scene) {
    Debug::LogError("Scene '" + std::string(resourcePath) + "' not found; keeping the current scene");
    return false;
  }
  for (GameObject* root : RootObjects())
    if (!root->persistent) DestroyObjectNow(*root);
  std::vector<bool> activeFlags;
  std::vector<GameObject*> roots = scene->BuildInactive(*this, nullptr, activeFlags);
  ActivateBatch(roots, activeFlags);
  return true;
}

// ------------------------------------------------------------------------------------------ free helpers

GameObject* Instantiate(const TemplateAsset* asset, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  // Acts on the current world; with none, the object is built in the empty fallback world.
  return World::Current().Instantiate(asset, &position, &rotation, parent);
}
GameObject* Instantiate(const TemplateAsset* asset, Transform* parent) {
  // Null position and rotation leave the root as the template built it.
  return World::Current().Instantiate(asset, nullptr, nullptr, parent);
}
void Destroy(Object* object, float delay) { World::Current().Destroy(object, delay); }
void DestroyImmediate(Object* object) { World::Current().DestroyImmediate(object); }

}  // namespace engine
