#pragma once
// Turns the frame's input events into UI events. In the frame's input phase, after InputSystem has made the
// queued platform events this frame's list (engine::Input::Events; the window and tests queue them with
// Input::QueueEvent), the UI is laid out and that list is handled in order:
//   pointer down  the topmost hit graphic's object is the target; selection moves to its ISelectHandler
//                 (or clears); IPointerDownHandler is sent up the hierarchy; the pointer binds the press
//                 object (down handler, else click handler) and the drag object (IDragHandler);
//   pointer move  once a pressed pointer has moved pixelDragThreshold from its press: IBeginDragHandler, and
//                 IPointerUpHandler to the press object when the drag went to another one (no click then);
//                 then IDragHandler on every move;
//   pointer up    IPointerUpHandler to the press object, IPointerClickHandler when released over it,
//                 IEndDragHandler when dragging;
//   text, keys    ITextInputHandler / IKeyDownHandler of the selected object.
// Each pointer id is bound on its own: a second finger never takes the first one's objects. Receivers that
// are inactive, disabled or non-interactable Selectables get nothing. A handler that throws is logged.
#include <map>

#include "engine/Render/InputEvent.h"
#include "engine/UI/PointerEventData.h"
#include "engine/World.h"

namespace engine::ui {

class Graphic;

class EventSystem final : public WorldSystem {
 public:
  // The world's event system.
  static EventSystem& Of(World& world);
  explicit EventSystem(World& w) : world(w) {}

  uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Input); }
  // Lays the UI out (every frame, so scripts see current rects with or without input), then Process.
  void Run(FramePhase phase, float deltaTime) override;

  // Handles this frame's input list (Input::Events, window pixels) now. Run does it once per frame; code that
  // handles input outside a World::Step calls Input::BeginFrame first, so no event is handled twice.
  void Process();

  float pixelDragThreshold = 10;  // pixels a pressed pointer travels before dragging starts

  // Whether the pointer's last position is over a graphic that takes hits (the mouse is known while it
  // hovers, a finger while it is down); pointerId -1 asks for any pointer.
  bool IsPointerOverGameObject(int pointerId = -1);
  // The data of a pressed pointer, nullptr when it is up.
  const PointerEventData* PointerData(int pointerId) const;

  GameObject* currentSelectedGameObject() const { return selected.Get(); }
  // Deselects the current object (IDeselectHandler), then selects go (ISelectHandler); nullptr clears.
  void SetSelectedGameObject(GameObject* go);

  // The object that handles interface I for a hit on go: go or its nearest ancestor with an active and
  // enabled component implementing I; nullptr when none.
  template <class I>
  static GameObject* GetEventHandler(GameObject* go);

 private:
  void Down(int id, Vector2 position);
  void Move(int id, Vector2 position);
  void Up(int id, Vector2 position);
  GameObject* HitObject(Vector2 position);
  template <class I, class F>
  void Execute(GameObject* go, const char* what, F&& call);

  World& world;
  std::map<int, PointerEventData> pressed;
  std::map<int, Vector2> lastPositions;  // UI screen pixels
  Ref<GameObject> selected;
  bool processing = false;
  bool selecting = false;
};

template <class I>
GameObject* EventSystem::GetEventHandler(GameObject* go) {
  for (GameObject* o = go; o; o = o->ParentObject())
    for (const auto& c : o->Components())
      if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled()) return o;
  return nullptr;
}

}  // namespace engine::ui
