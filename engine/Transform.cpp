/*
 * Keeps local placement as the stored truth and derives world values from it on demand. Setters
 * write the local position, rotation or scale and mark the subtree dirty; world setters first
 * convert their input into the parent's space. The next world read rebuilds the cached matrix and
 * rotation, going up through dirty parents first. Parent and child links are plain pointers held
 * on both sides, so reparenting has to update both and then invalidate the cache.
 */
#include "engine/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

void Transform::MarkDirty() {
  // A node is only clean when its parent is clean, so a dirty node has a dirty subtree already.
  if (dirty) return;
  dirty = true;
  for (Transform* c : children) c->MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
  if (dirty) {
    // Scale applies first, then rotation, then translation. With scale 2 and position (1,0,0), the
    // local point (1,0,0) goes to (2,0,0) and then (3,0,0).
    Matrix4 local = glm::translate(Matrix4(1), localPos) * glm::mat4_cast(localRot) * glm::scale(Matrix4(1), localScl);
    if (parentTransform) {
      // This call cleans the parent before this node, which keeps the rule that MarkDirty's early
      // return relies on.
      worldMatrix = parentTransform->localToWorldMatrix() * local;
      // Kept apart from the matrix, so scale does not have to be separated from rotation again.
      worldRot = parentTransform->rotation() * localRot;
    } else {
      worldMatrix = local;
      worldRot = localRot;
    }
    dirty = false;
  }
  return worldMatrix;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

Quaternion Transform::rotation() const {
  // Called for its side effect: it refreshes worldRot when the node is dirty.
  localToWorldMatrix();
  return worldRot;
}

Vector3 Transform::eulerAngles() const { return math::EulerAngles(rotation()); }
Vector3 Transform::localEulerAngles() const { return math::EulerAngles(localRot); }

// Multiplies scales axis by axis and ignores rotation, so it is only approximate under a rotated
// parent with uneven scale.
Vector3 Transform::lossyScale() const {
  return parentTransform ? parentTransform->lossyScale() * localScl : localScl;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPos = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  localRot = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScl = s;
  MarkDirty();
}
void Transform::SetLocalEulerAngles(const Vector3& d) { SetLocalRotation(math::Euler(d)); }

void Transform::SetPosition(const Vector3& p) {
  // Under an unrotated, unscaled parent at (5,0,0), the world point (7,0,0) is stored as (2,0,0).
  if (parentTransform)
    localPos = Vector3(parentTransform->worldToLocalMatrix() * Vector4(p, 1));
  else
    localPos = p;
  MarkDirty();
}

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent times local, so the local part is the parent's inverse times q.
  if (parentTransform)
    localRot = glm::normalize(glm::inverse(parentTransform->rotation()) * q);
  else
    localRot = glm::normalize(q);
  MarkDirty();
}

void Transform::SetEulerAngles(const Vector3& d) { SetRotation(math::Euler(d)); }

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::forward() const { return rotation() * math::Forward(); }
Vector3 Transform::right() const { return rotation() * math::Right(); }
Vector3 Transform::up() const { return rotation() * math::Up(); }
void Transform::SetForward(const Vector3& f) { SetRotation(math::LookRotation(f)); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return Vector3(worldToLocalMatrix() * Vector4(p, 1)); }
// Uses rotation alone: position and scale have no effect, and the length is kept.
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

// A local delta is turned by the rotation but not scaled, so the distance moved is in world units.
void Transform::Translate(const Vector3& delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
  Quaternion r = math::Euler(eulerDegrees);
  // Multiplying on the left turns about the world axes, on the right about the object's own axes.
  if (worldSpace)
    SetRotation(r * rotation());
  else
    SetLocalRotation(localRot * r);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 d = worldPoint - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it was.
  if (glm::dot(d, d) < 1e-12f) return;
  SetRotation(math::LookRotation(d, worldUp));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parentTransform) t = t->parentTransform;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parentTransform) return 0;
  const auto& s = parentTransform->children;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parentTransform) return;
  auto& s = parentTransform->children;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after the removal, so size() is the last slot. Of three siblings two remain, and index
  // 5 becomes 2, the end. SetAsLastSibling relies on this with its huge index.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Each step takes the first child with a matching name and does not go back to try a later
// namesake. An empty path gives nullptr, not this node.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children)
      if (c->gameObject && c->gameObject->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return t == this ? nullptr : const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parentTransform)
    if (t == other) return true;
  return false;
}

// Leaves the cached world values untouched; SetParent invalidates them after linking the new
// parent.
void Transform::DetachFromParent() {
  if (!parentTransform) return;
  auto& s = parentTransform->children;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  parentTransform = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parentTransform) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  if (newParent && newParent->gameObject->destroyed) {
    Debug::LogError("'" + gameObject->name + "' cannot be moved under '" + newParent->gameObject->name +
                    "': that object is destroyed");
    return;
  }
  // Taken before detaching, because these getters read through the old parent.
  const Vector3 wp = worldPositionStays ? position() : Vector3(0);
  const Quaternion wr = worldPositionStays ? rotation() : Quaternion(1, 0, 0, 0);
  const Vector3 ws = worldPositionStays ? lossyScale() : Vector3(1);
  bool wasActive = gameObject && gameObject->activeInHierarchy();
  DetachFromParent();
  parentTransform = newParent;
  if (newParent) newParent->children.push_back(this);
  if (worldPositionStays) {
    Vector3 ps = newParent ? newParent->lossyScale() : Vector3(1);
    localPos = newParent ? Vector3(newParent->worldToLocalMatrix() * Vector4(wp, 1)) : wp;
    localRot = newParent ? glm::normalize(glm::inverse(newParent->rotation()) * wr) : wr;
    // World scale 3 under a parent scale of 2 gives 1.5. On an axis where the parent's scale is 0,
    // the world value is kept to avoid dividing by zero.
    localScl = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
  }
  // MarkDirty stops at a node that is already dirty; clearing the flag first makes it walk the
  // children.
  dirty = false;
  MarkDirty();
  // wasActive dates from before the move; under the new parent the old state can no longer be
  // read.
  if (gameObject && gameObject->world) gameObject->world->OnHierarchyActivityMaybeChanged(*gameObject, wasActive);
}

}  // namespace engine
