/*
 * Feeds the frame's pointer events to the added recognisers and keeps the link between host and
 * recogniser in step on both sides. Add stores a raw pointer under a fresh id and sets the
 * recogniser's host; Remove undoes both, and the destructor of either side breaks the link. Run
 * takes the ids for each event and looks every id up again just before its call, because listeners
 * may change the list.
 */
#include "engine/UI/GestureHost.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Input/Input.h"
#include "engine/Input/InputSystem.h"
#include "engine/UI/PanGestureRecognizer.h"
#include "engine/UI/UIScreen.h"

namespace engine::ui {

GestureHost& GestureHost::Of(World& world) { return world.System<GestureHost>(); }

GestureHost::~GestureHost() {
  for (const Entry& e : entries) e.recognizer->host = nullptr;
}

void GestureHost::Add(PanGestureRecognizer* recognizer) {
  if (!recognizer || Contains(recognizer)) return;
  // The old host lets go first: its Remove sets host to null, which would wipe the assignment
  // below if it ran later.
  if (recognizer->host) recognizer->host->Remove(recognizer);
  recognizer->host = this;
  // Ids are not reused, so a recogniser removed and added again during a call misses the event in
  // progress.
  entries.push_back({recognizer, nextId++});
}

void GestureHost::Remove(PanGestureRecognizer* recognizer) {
  auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.recognizer == recognizer; });
  if (it == entries.end()) return;
  entries.erase(it);
  recognizer->host = nullptr;
  recognizer->Reset();
}

bool GestureHost::Contains(const PanGestureRecognizer* recognizer) const {
  return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.recognizer == recognizer; });
}

PanGestureRecognizer* GestureHost::Live(uint64_t id) const {
  for (const Entry& e : entries)
    if (e.id == id) return e.recognizer;
  return nullptr;
}

void GestureHost::Run(FramePhase, float) {
  if (entries.empty()) return;
  const UIScreen& screen = UIScreen::Of(world);
  std::vector<uint64_t> ids;
  // By index and by id: a listener may reset Input, or remove or destroy recognisers, during a call.
  for (size_t i = 0; i < Input::Events().size(); ++i) {
    // Copied, since a listener that changes the event list could leave a reference dangling.
    const render::InputEvent e = Input::Events()[i];
    if (e.type != render::InputEventType::PointerDown && e.type != render::InputEventType::PointerMove &&
        e.type != render::InputEventType::PointerUp)
      continue;
    const Vector2 at = screen.FromWindow(e.position);
    ids.clear();
    for (const Entry& entry : entries) ids.push_back(entry.id);
    for (uint64_t id : ids) {
      PanGestureRecognizer* r = Live(id);
      if (!r) continue;
      try {
        if (e.type == render::InputEventType::PointerDown)
          r->PointerDown(e.pointerId, at);
        else if (e.type == render::InputEventType::PointerMove)
          r->PointerMove(e.pointerId, at);
        else
          r->PointerUp(e.pointerId, at);
      } catch (const std::exception& ex) {
        // Caught per call, so the remaining recognisers still get this event.
        Debug::LogError(std::string("Exception in a gesture listener: ") + ex.what());
      } catch (...) {
        Debug::LogError("Unknown exception in a gesture listener");
      }
    }
  }
}

}  // namespace engine::ui
