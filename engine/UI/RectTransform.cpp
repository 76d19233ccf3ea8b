/*
 * Places a rectangle inside its parent's and converts screen points to its local space. LayoutIn
 * turns anchors, pivot and sizeDelta into rectLocal, whose origin is the pivot, and remembers the
 * parent rect and the anchor reference point. The position itself lives in the Transform;
 * anchoredPosition is its offset from that reference, so the position and size setters work
 * against the last layout. Hit tests use the stored screen corners, while point conversion meets
 * the rect's plane with a ray.
 */
#include "engine/UI/RectTransform.h"

#include <cmath>
#include <typeinfo>

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/UIScreen.h"
#include "engine/World.h"

namespace engine::ui {

static const bool registered = RegisterComponent<RectTransform>("RectTransform");

namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Convex quad (either winding) containing p, edges included; a quad without area contains nothing.
bool QuadContains(const std::array<Vector2, 4>& c, Vector2 p) {
  // Twice the signed area, from the diagonals. Its sign gives the winding, and so which side of
  // the edges counts as inside.
  const float area = Cross(c[2] - c[0], c[3] - c[1]);
  if (std::abs(area) < 1e-12f) return false;
  for (int i = 0; i < 4; ++i) {
    const float side = Cross(c[(i + 1) & 3] - c[i], p - c[i]);
    if (area > 0 ? side < 0 : side > 0) return false;
  }
  return true;
}

}  // namespace

RectTransform* RectTransform::Find(const GameObject* gameObject) {
  // The exact type is enough (the class is final) and much cheaper than a cast per component in layout.
  for (const auto& c : gameObject->Components())
    if (typeid(*c) == typeid(RectTransform) && c->IsAlive()) return static_cast<RectTransform*>(c.get());
  return nullptr;
}

RectTransform* RectTransform::Of(GameObject* gameObject) {
  if (!gameObject) return nullptr;
  if (auto* rt = Find(gameObject)) return rt;
  return gameObject->AddComponent<RectTransform>();
}

void RectTransform::OnDestroy() {
  // The graphic holds a raw pointer back to this rect, which must not outlive it.
  if (graphic) graphic->rect = nullptr;
  graphic = nullptr;
  group = nullptr;
}

Vector2 RectTransform::anchoredPosition() const { return Vector2(transform->localPosition()) - anchorReference; }

void RectTransform::SetAnchoredPosition(Vector2 p) {
  const Vector3 local = transform->localPosition();
  transform->SetLocalPosition({anchorReference.x + p.x, anchorReference.y + p.y, local.z});
}

void RectTransform::SetOffsetMin(Vector2 value) {
  const Vector2 change = value - offsetMin();
  sizeDelta -= change;
  // Moves the pivot so that the opposite edge stays put. With pivot 0.5 and edges at -50 and 50, a
  // change of 10 gives size 90 and a shift of 5: edges -40 and 50.
  SetAnchoredPosition(anchoredPosition() + change * (Vector2(1) - pivot));
}

void RectTransform::SetOffsetMax(Vector2 value) {
  const Vector2 change = value - offsetMax();
  sizeDelta += change;
  SetAnchoredPosition(anchoredPosition() + change * pivot);
}

void RectTransform::SetSize(Vector2 s) {
  // Solves LayoutIn's size formula for sizeDelta: under a parent 200 wide with anchors 0 and 1, a
  // width of 150 stores -50. rectLocal is set as well, so the new size can be read before the next
  // layout.
  sizeDelta = s - (anchorMax - anchorMin) * parentRectAtLayout.size();
  rectLocal = {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::LayoutIn(const Rect& parentRect) {
  parentRectAtLayout = parentRect;
  const Vector2 lo = parentRect.min() + anchorMin * parentRect.size();
  const Vector2 hi = parentRect.min() + anchorMax * parentRect.size();
  const Vector2 s = (hi - lo) + sizeDelta;
  rectLocal = {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
  const Vector2 reference = lo + (hi - lo) * pivot;
  // When the reference moves, the local position moves with it and anchoredPosition is unchanged:
  // if a right-anchored reference goes from 100 to 150, a local x of 90 becomes 140 and the offset
  // stays -10. An unchanged reference leaves the transform untouched.
  if (reference != anchorReference) {
    Vector3 local = transform->localPosition();
    local.x += reference.x - anchorReference.x;
    local.y += reference.y - anchorReference.y;
    anchorReference = reference;
    transform->SetLocalPosition(local);
  }
}

void RectTransform::LayoutAsRoot(Vector2 s) {
  parentRectAtLayout = Rect{};
  rectLocal = {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
  const Matrix4& m = transform->localToWorldMatrix();
  const Rect& r = rectLocal;
  auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0, 1)); };
  return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
}

Vector2 RectTransform::ScreenPointAt(Vector2 n) const {
  // Corners run bottom left, top left, top right, bottom right, so n (0,0) gives corner 0 and
  // (1,1) gives corner 2.
  const Vector2 bottom = glm::mix(screenCorners[0], screenCorners[3], n.x);
  const Vector2 top = glm::mix(screenCorners[1], screenCorners[2], n.x);
  return glm::mix(bottom, top, n.y);
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const { return onScreen && QuadContains(screenCorners, p); }

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
  localPoint = Vector2(0);
  const Canvas* c = rootCanvas;
  if (!c || !c->IsAlive()) return false;
  // A ray through the point meets the rect's plane: along +z in a screen-space canvas (world positions there
  // are UI screen pixels), from the camera in a world-space one.
  Vector3 origin(screenPoint, 0), direction(0, 0, 1);
  if (c->IsWorldSpace()) {
    render::Ray ray;
    if (!gameObject->world || !UIScreen::Of(*gameObject->world).ScreenToRay(screenPoint, ray)) return false;
    origin = ray.origin;
    direction = ray.direction;
  }
  const Matrix4& m = transform->localToWorldMatrix();
  const Vector3 planePoint(m[3]);
  const Vector3 normal = glm::cross(Vector3(m[0]), Vector3(m[1]));
  const float denom = glm::dot(direction, normal);
  // The ray runs along the plane, or a zero scale left the plane without a normal; localPoint
  // stays zero.
  if (std::abs(denom) < 1e-12f) return false;
  const float t = glm::dot(planePoint - origin, normal) / denom;
  // A hit behind the camera is no hit. In screen space the ray starts at z 0 and a rect at
  // negative z is still valid, so t may be negative there.
  if (c->IsWorldSpace() && t < 0) return false;
  const Vector4 local = glm::inverse(m) * Vector4(origin + direction * t, 1);
  localPoint = {local.x, local.y};
  return true;
}

void RectTransform::SetScreenPosition(Vector2 screenPoint) {
  Transform* parent = transform->parent();
  RectTransform* parentRect = parent ? parent->gameObject->GetComponent<RectTransform>() : nullptr;
  if (!parentRect) {  // a root: only a screen-space one lives in screen pixels
    if (!rootCanvas || !rootCanvas->IsWorldSpace())
      transform->SetPosition({screenPoint.x, screenPoint.y, transform->position().z});
    return;
  }
  Vector2 local;
  if (!parentRect->ScreenPointToLocalPoint(screenPoint, local)) return;
  // The parent's local space has its origin at the parent's pivot, as does this local position, so
  // the point is used as it is; z is kept.
  transform->SetLocalPosition({local.x, local.y, transform->localPosition().z});
}

void RectTransform::VisitFields(FieldVisitor& v) {
  v.Field("anchorMin", anchorMin);
  v.Field("anchorMax", anchorMax);
  v.Field("pivot", pivot);
  v.Field("sizeDelta", sizeDelta);
  Vector2 position = anchoredPosition();
  v.Field("anchoredPosition", position);
  // Written back only when the read value differs. It is applied against the current anchor
  // reference; if the anchors just read move that reference, the next LayoutIn shifts the position
  // along and keeps the offset.
  if (v.IsReading() && position != anchoredPosition()) SetAnchoredPosition(position);
}

}  // namespace engine::ui
