#pragma once
// This frame's input for game code and the UI event system: the platform's events of the frame (window
// pixels, origin top left, y down), keys and pointers held, pressed or released in it.
//
// The window (GameWindow::PollEvents) or a test queues events; InputSystem turns the queue into the frame's
// list at the start of each World::Step (the Input phase), so a press reads as "down this frame" for exactly
// one frame. Process-wide, like the platform's input, and kept in the current Runtime: a session starts
// with none. Reset clears it between tests.
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/Render/InputEvent.h"
#include "engine/Render/Key.h"

namespace engine {

using render::InputEvent;
using render::InputEventType;
using render::Key;

class Input {
 public:
  struct Pointer {
    int id = 0;                      // InputEvent::kMousePointer for the mouse, 1.. for fingers
    Vector2 position{0};             // window pixels, y down
    bool pressedThisFrame = false;   // went down during this frame
    bool releasedThisFrame = false;  // went up during this frame (listed for this frame only)
  };

  // Adds platform events for the next frame.
  static void QueueEvent(const InputEvent& event);
  static void QueueEvents(std::span<const InputEvent> events);
  // Makes the queued events this frame's list and updates the held state (InputSystem calls it).
  static void BeginFrame();

  // This frame's events in arrival order: what the UI event system dispatches.
  static const std::vector<InputEvent>& Events();

  static bool GetKey(Key key);      // held
  static bool GetKeyDown(Key key);  // pressed during this frame (auto-repeat excluded)
  static bool GetKeyUp(Key key);    // released during this frame
  // Mouse button 0 is the left button (the mouse pointer); other buttons read false.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Last known mouse position, window pixels, y down.
  static Vector2 mousePosition();
  // Pointers down now or released during this frame, in the order they went down.
  static const std::vector<Pointer>& Pointers();
  static const Pointer* FindPointer(int id);

  // Forgets every event, key and pointer.
  static void Reset();
};

}  // namespace engine
