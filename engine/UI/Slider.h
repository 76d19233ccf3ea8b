#pragma once
// A value between minValue and maxValue picked by pressing or dragging along the slider. The fill rect's
// anchors grow with the value and the handle's anchors follow it (both in the rect of the handle's parent).
// Setting the value from code or by a drag raises onValueChanged when, and only when, the value changes;
// values are clamped (and rounded with wholeNumbers). Only the pointer that pressed the slider drags it.
#include "engine/Event.h"
#include "engine/UI/Selectable.h"

namespace engine::ui {

class RectTransform;

enum class SliderDirection : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  Event<float> onValueChanged;

  float minValue() const { return minV; }
  float maxValue() const { return maxV; }
  bool wholeNumbers() const { return whole; }
  // Changing a bound or rounding re-clamps the value (and notifies when that changes it).
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool v);

  float value() const { return val; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // 0..1 between the bounds (0 when they are equal).
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  float Clamped(float v) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  bool Vertical() const { return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom; }
  bool Reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }

  float minV = 0, maxV = 1;
  bool whole = false;
  float val = 0;
};

}  // namespace engine::ui
