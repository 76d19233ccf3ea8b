#pragma once
// A clip of key frames that move named child transforms, and named events: a data asset
// ("<path>.asset.json", type "AnimationClip"). Keys are linearly interpolated; rotations are Euler degrees.
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/Math.h"

namespace engine {

struct AnimationKey {
  float t = 0;        // seconds
  Vector3 v{0};
  void VisitFields(FieldVisitor& f) {
    f.Field("t", t);
    f.Field("v", v);
  }
};

enum class AnimatedProperty { LocalPosition = 0, LocalRotation = 1, LocalScale = 2 };

struct AnimationCurve3 {
  std::string path;  // child path from the animator's object ("" is the object itself)
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  std::vector<AnimationKey> keys;  // sorted by time
  Vector3 Sample(float time) const;
  void VisitFields(FieldVisitor& f) {
    f.Field("path", path);
    f.Field("property", property);
    f.Field("keys", keys);
  }
};

struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::string functionName;
  float floatParameter = 0;
  int intParameter = 0;
  std::string stringParameter;
  void VisitFields(FieldVisitor& f) {
    f.Field("time", time);
    f.Field("function", functionName);
    f.Field("float", floatParameter);
    f.Field("int", intParameter);
    f.Field("string", stringParameter);
  }
};

class AnimationClip : public DataAsset {
 public:
  float length = 1;  // seconds
  bool loop = true;
  std::vector<AnimationCurve3> curves;
  std::vector<AnimationEvent> events;  // sorted by time at load

  void VisitFields(FieldVisitor& f) override;
};

}  // namespace engine
