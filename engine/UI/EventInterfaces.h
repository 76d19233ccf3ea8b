#pragma once
// Interfaces a component implements to receive UI events from EventSystem. The receiver is found from the
// hit graphic's object upwards: the first object with an active and enabled component implementing the
// interface; every such component of that object is called. Non-interactable Selectables receive nothing.
// (The handler interfaces are one family, kept together in this header.)
#include <string_view>

#include "engine/Render/Key.h"

namespace engine::ui {

struct PointerEventData;

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  // Sent to the object that received the down, wherever the pointer is released.
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  // Released over the object it pressed (after OnPointerUp).
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  // At the press, before any drag: may clear useDragThreshold.
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  // Each move of the pressing pointer once it moved past the drag threshold.
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  // Became EventSystem's selected object (pressed, or set from code).
  virtual void OnSelect() = 0;
};

class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

class ITextInputHandler {
 public:
  virtual ~ITextInputHandler() = default;
  // Typed text (UTF-8 as the platform gave it), sent to the selected object.
  virtual void OnTextInput(std::string_view text) = 0;
};

class IKeyDownHandler {
 public:
  virtual ~IKeyDownHandler() = default;
  // A key went down (or repeats) while this object is selected.
  virtual void OnKeyDown(render::Key key) = 0;
};

}  // namespace engine::ui
