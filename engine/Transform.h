#pragma once
// Placement of a GameObject: local position, rotation and scale under an optional parent, children in
// sibling order. World values are derived and cached; any local change marks the subtree dirty.
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Transform final : public Component {
 public:
  Transform* parent() const { return parentTransform; }
  // Reparents; with worldPositionStays the world placement is kept, else the local values are. A parent
  // that would make a cycle, or whose object is destroyed, is refused (the latter logged).
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform* root();

  int childCount() const { return static_cast<int>(children.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children; }
  // Room for count children in all (builders that know how many come).
  void ReserveChildren(size_t count) { children.reserve(count); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Direct child with this exact name, or a path "a/b/c" of direct children; nullptr when none.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;  // true for itself too

  const Vector3& localPosition() const { return localPos; }
  const Quaternion& localRotation() const { return localRot; }
  const Vector3& localScale() const { return localScl; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const;
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetEulerAngles(const Vector3& degrees);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;
  void SetForward(const Vector3& f);

  const Matrix4& localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;

  void Translate(const Vector3& delta, bool worldSpace = false);
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = {0, 1, 0});
  void LookAt(const Transform& target, const Vector3& worldUp = {0, 1, 0}) { LookAt(target.position(), worldUp); }

 protected:
  bool CanBeDisabled() const override { return false; }

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  void DetachFromParent();

  Transform* parentTransform = nullptr;
  std::vector<Transform*> children;
  Vector3 localPos{0};
  Quaternion localRot{1, 0, 0, 0};
  Vector3 localScl{1};
  mutable Matrix4 worldMatrix{1};
  mutable Quaternion worldRot{1, 0, 0, 0};
  mutable bool dirty = true;
};

}  // namespace engine
