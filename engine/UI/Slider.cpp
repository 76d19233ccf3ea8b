/*
 * Keeps a number within two bounds and maps it to and from a position along one axis. Pointer
 * events pass through UpdateDrag, which turns the screen point into a fraction, and on to Set,
 * which clamps, stores, redraws and notifies. UpdateVisuals goes the other way, writing the
 * fraction into the anchors of the fill and handle, so their rects change at the next layout.
 */
#include "engine/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/RectTransform.h"

namespace engine::ui {

static const bool registered = RegisterComponent<Slider>("Slider");

float Slider::Clamped(float v) const {
  // NaN would pass through clamp unchanged, so non-finite input becomes minV.
  if (!std::isfinite(v)) v = minV;
  // The bounds are ordered first because clamp requires low <= high, and minV may be set above
  // maxV.
  v = std::clamp(v, std::min(minV, maxV), std::max(minV, maxV));
  return whole ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  const float c = Clamped(v);
  if (c == val) return;
  val = c;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(val);
}

void Slider::SetMinValue(float v) {
  minV = v;
  Set(val, true);
  // Set returns early when the value is unchanged, yet its fraction may have moved: with value 5
  // and maximum 10, changing the minimum from 0 to 4 takes it from 0.5 to about 0.17.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  maxV = v;
  Set(val, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  whole = v;
  Set(val, true);
  UpdateVisuals();
}

float Slider::normalizedValue() const { return minV == maxV ? 0.0f : (val - minV) / (maxV - minV); }

void Slider::SetNormalizedValue(float n) { SetValue(minV + (maxV - minV) * n); }

void Slider::OnEnable() {
  Selectable::OnEnable();
  val = Clamped(val);  // authored values are taken as they are, quietly
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float n = std::clamp(normalizedValue(), 0.0f, 1.0f);
  const int axis = Vertical() ? 1 : 0;
  if (RectTransform* fill = fillRect.Get()) {
    Vector2 lo(0), hi(1);
    // A reversed slider fills from the far end: at n = 0.25 the fill spans 0.75 to 1. The other
    // axis stays stretched from 0 to 1.
    if (Reversed())
      lo[axis] = 1 - n;
    else
      hi[axis] = n;
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vector2 lo(0), hi(1);
    lo[axis] = hi[axis] = Reversed() ? 1 - n : n;
    handle->SetAnchors(lo, hi);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  // The handle (or the fill) moves in its parent's rect; without either, the slider's own rect.
  RectTransform* area = nullptr;
  // The handle's parent is preferred; the fill's is tried when the handle is unset or its parent
  // has no RectTransform.
  for (RectTransform* part : {handleRect.Get(), fillRect.Get()})
    if (!area && part && part->transform->parent())
      area = part->transform->parent()->gameObject->GetComponent<RectTransform>();
  if (!area) area = gameObject->GetComponent<RectTransform>();
  Vector2 local;
  if (!area || !area->ScreenPointToLocalPoint(e.position, local)) return;
  const Rect& r = area->rect();
  const int axis = Vertical() ? 1 : 0;
  const float extent = r.size()[axis];
  // Written as a negation so that a NaN extent is rejected along with zero and negative ones.
  if (!(extent > 0)) return;
  // With the rect starting at -100, an extent of 200 and a local point of 50, n is 0.75, or 0.25
  // when reversed. Points past the ends clamp to the bounds.
  float n = std::clamp((local[axis] - r.min()[axis]) / extent, 0.0f, 1.0f);
  if (Reversed()) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  // The base call must come first, since it records the holder that IsHeldBy checks; a press by a
  // second pointer then leaves the value alone.
  Selectable::OnPointerDown(e);
  if (IsHeldBy(e)) UpdateDrag(e);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsHeldBy(e)) UpdateDrag(e);
}

// The press itself already sets the value, so dragging follows without a dead zone.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("fillRect", fillRect);
  v.Field("handleRect", handleRect);
  v.Field("direction", direction);
  v.Field("minValue", minV);
  v.Field("maxValue", maxV);
  v.Field("wholeNumbers", whole);
  v.Field("value", val);
}

}  // namespace engine::ui
