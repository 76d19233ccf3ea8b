/*
 * Loads key-frame clips and samples their curves: reading puts keys in time order, which the
 * binary search in Sample needs, so code that fills keys by hand must sort them too.
 */
#include "engine/Animation/AnimationClip.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"

namespace engine {

static const bool registered = RegisterDataAsset<AnimationClip>("AnimationClip");

Vector3 AnimationCurve3::Sample(float time) const {
  if (keys.empty()) return Vector3(0);
  if (time <= keys.front().t) return keys.front().v;
  if (time >= keys.back().t) return keys.back().v;
  // The returns above leave front.t < time < back.t, so this finds a key that is neither begin nor
  // end. Keys at 0 and 2 with time 0.5 give u = 0.25.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& k) { return t < k.t; });
  const AnimationKey& b = *it;
  const AnimationKey& a = *(it - 1);
  float span = b.t - a.t;
  float u = span > 0 ? (time - a.t) / span : 1.0f;
  return a.v + (b.v - a.v) * u;
}

void AnimationClip::VisitFields(FieldVisitor& f) {
  f.Field("length", length);
  f.Field("loop", loop);
  f.Field("curves", curves);
  f.Field("events", events);
  if (f.IsReading()) {
    // Animator divides by length and uses it in fmod, so it must be above 0.
    if (length <= 0) length = 1;
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    for (AnimationCurve3& c : curves)
      std::stable_sort(c.keys.begin(), c.keys.end(), [](const AnimationKey& a, const AnimationKey& b) { return a.t < b.t; });
  }
}

}  // namespace engine
