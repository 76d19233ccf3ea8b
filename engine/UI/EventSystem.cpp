/*
 * Turns the frame's input events into handler calls on UI objects. Run lays out the screen and
 * then Process takes the events in order, sending pointer events through Down, Move and Up, and
 * text and keys to the selected object. Down opens a record per pointer id, holding the press and
 * drag receivers; Move and Up work from that record, and Up erases it. Calls to handlers go
 * through Execute, which marks the layout dirty once one has been called.
 */
#include "engine/UI/EventSystem.h"

#include "engine/Debug.h"
#include "engine/Guarded.h"
#include "engine/Input/Input.h"
#include "engine/UI/EventInterfaces.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/UIScreen.h"

namespace engine::ui {

EventSystem& EventSystem::Of(World& world) { return world.System<EventSystem>(); }

template <class I, class F>
void EventSystem::Execute(GameObject* go, const char* what, F&& call) {
  if (!go) return;
  // Handlers may add or remove components: call a snapshot, each one only while it can still receive.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : go->Components())
    if (dynamic_cast<I*>(c.get())) receivers.emplace_back(c.get());
  bool called = false;
  for (const Ref<Component>& ref : receivers) {
    Component* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    // Tested for each component just before its call, so a locked Selectable is skipped while
    // other handlers on the same object still run.
    if (auto* s = dynamic_cast<Selectable*>(c); s && !s->IsInteractable()) continue;
    called = true;
    Guarded(go, go->name, what, [&] { call(dynamic_cast<I*>(c)); });
  }
  // What a handler did may have moved or hidden UI.
  if (called) UIScreen::Of(world).MarkDirty();
}

void EventSystem::Run(FramePhase, float) {
  // Layout comes first so that the hit tests below use current rectangles.
  UIScreen::Of(world).Layout();
  Process();
}

void EventSystem::Process() {
  // A handler that calls back into Process returns here, so events are not delivered twice.
  if (processing || Input::Events().empty()) return;
  processing = true;
  const UIScreen& screen = UIScreen::Of(world);
  // By index: a handler may reset Input (a scene change), which empties the list.
  for (size_t i = 0; i < Input::Events().size(); ++i) {
    // A copy, since the list may be emptied while a handler still uses the event.
    const render::InputEvent e = Input::Events()[i];
    switch (e.type) {
      case render::InputEventType::PointerDown:
        Down(e.pointerId, screen.FromWindow(e.position));
        break;
      case render::InputEventType::PointerMove:
        Move(e.pointerId, screen.FromWindow(e.position));
        break;
      case render::InputEventType::PointerUp:
        Up(e.pointerId, screen.FromWindow(e.position));
        break;
      case render::InputEventType::TextInput:
        Execute<ITextInputHandler>(selected.Get(), "OnTextInput", [&](ITextInputHandler* h) { h->OnTextInput(e.text); });
        break;
      case render::InputEventType::KeyDown:
        Execute<IKeyDownHandler>(selected.Get(), "OnKeyDown", [&](IKeyDownHandler* h) { h->OnKeyDown(e.key); });
        break;
      default:
        break;
    }
  }
  processing = false;
}

GameObject* EventSystem::HitObject(Vector2 position) {
  Graphic* g = UIScreen::Of(world).Raycast(position);
  return g ? g->gameObject : nullptr;
}

void EventSystem::Down(int id, Vector2 position) {
  if (pressed.count(id)) Up(id, position);  // a down without its up: release first
  lastPositions[id] = position;
  PointerEventData& d = pressed[id];
  d = PointerEventData{};
  d.pointerId = id;
  d.position = d.pressPosition = position;
  d.eligibleForClick = true;
  GameObject* target = HitObject(position);
  d.pointerCurrentRaycast = d.rawPointerPress = target;

  // Pressing where no select handler is found clears the selection.
  GameObject* selectable = GetEventHandler<ISelectHandler>(target);
  if (selectable != selected.Get()) SetSelectedGameObject(selectable);

  GameObject* press = GetEventHandler<IPointerDownHandler>(target);
  Execute<IPointerDownHandler>(press, "OnPointerDown", [&](IPointerDownHandler* h) { h->OnPointerDown(d); });
  // An object that handles clicks but not downs still becomes the pressed object, otherwise Up
  // would never click it.
  d.pointerPress = press ? press : GetEventHandler<IPointerClickHandler>(target);
  d.pointerDrag = GetEventHandler<IDragHandler>(target);
  Execute<IInitializePotentialDragHandler>(d.pointerDrag.Get(), "OnInitializePotentialDrag",
                                           [&](IInitializePotentialDragHandler* h) { h->OnInitializePotentialDrag(d); });
}

void EventSystem::Move(int id, Vector2 position) {
  auto it = pressed.find(id);
  if (it == pressed.end()) {
    if (id == render::InputEvent::kMousePointer) lastPositions[id] = position;  // hovering mouse
    return;
  }
  lastPositions[id] = position;
  PointerEventData& d = it->second;
  d.delta = position - d.position;
  d.position = position;
  GameObject* drag = d.pointerDrag.Get();
  if (!drag) return;
  // The distance is measured from the press, not the last move: with a threshold of 10, two moves
  // of 6 in one direction start the drag on the second, at 12.
  if (!d.dragging && (!d.useDragThreshold || glm::distance(position, d.pressPosition) >= pixelDragThreshold)) {
    d.dragging = true;
    Execute<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler* h) { h->OnBeginDrag(d); });
    // A drag taken over by another object, such as a list around a button, ends the press early
    // and rules out the click. If one object has both roles, it keeps the press and may still be
    // clicked on release.
    if (GameObject* press = d.pointerPress.Get(); press != drag) {
      Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
      d.pointerPress = nullptr;
      d.eligibleForClick = false;
    }
  }
  if (d.dragging) Execute<IDragHandler>(d.pointerDrag.Get(), "OnDrag", [&](IDragHandler* h) { h->OnDrag(d); });
}

void EventSystem::Up(int id, Vector2 position) {
  auto it = pressed.find(id);
  // A released mouse still hovers, so its position stays for IsPointerOverGameObject; a lifted
  // finger's is dropped.
  if (id == render::InputEvent::kMousePointer)
    lastPositions[id] = position;
  else
    lastPositions.erase(id);
  if (it == pressed.end()) return;
  PointerEventData& d = it->second;
  d.delta = position - d.position;
  d.position = position;
  GameObject* target = HitObject(position);
  d.pointerCurrentRaycast = target;
  GameObject* press = d.pointerPress.Get();
  Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
  // Handlers are looked up again from the release point, so letting go over a button's child label
  // still counts as the button.
  if (press && d.eligibleForClick && GetEventHandler<IPointerClickHandler>(target) == press)
    Execute<IPointerClickHandler>(press, "OnPointerClick", [&](IPointerClickHandler* h) { h->OnPointerClick(d); });
  if (d.dragging)
    Execute<IEndDragHandler>(d.pointerDrag.Get(), "OnEndDrag", [&](IEndDragHandler* h) { h->OnEndDrag(d); });
  // Erased last because d refers to this entry and the handlers above read it.
  pressed.erase(id);
}

// A negative id asks about every known pointer.
bool EventSystem::IsPointerOverGameObject(int pointerId) {
  UIScreen& screen = UIScreen::Of(world);
  for (const auto& [id, position] : lastPositions)
    if ((pointerId < 0 || id == pointerId) && screen.Raycast(position)) return true;
  return false;
}

// Null unless that pointer is down; the result is valid only until its release.
const PointerEventData* EventSystem::PointerData(int pointerId) const {
  auto it = pressed.find(pointerId);
  return it == pressed.end() ? nullptr : &it->second;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  if (selecting) {
    Debug::LogError("EventSystem: selection changed from a select or deselect handler; the change is ignored");
    return;
  }
  if (selected.Get() == go) return;
  selecting = true;
  Execute<IDeselectHandler>(selected.Get(), "OnDeselect", [](IDeselectHandler* h) { h->OnDeselect(); });
  // Assigned between the two calls, so OnDeselect still sees the old selection and OnSelect the
  // new one.
  selected = go;
  Execute<ISelectHandler>(go, "OnSelect", [](ISelectHandler* h) { h->OnSelect(); });
  selecting = false;
}

}  // namespace engine::ui
