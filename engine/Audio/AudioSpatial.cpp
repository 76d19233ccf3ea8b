/*
 * Works out how loud a voice is and from where it is heard, using only its settings and the
 * listener's pose, with no state kept. Gain multiplies volume by a roll-off from Attenuation, and
 * Direction turns the world offset into listener axes; spatialBlend weakens both effects towards
 * plain 2D.
 */
#include "engine/Audio/AudioSpatial.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/FieldVisitor.h"

namespace engine {
namespace {

// Keys must be sorted by distance. Outside the keys the nearest end's gain holds; between them it
// is linear: keys (0, 1) and (0.5, 0.4) give 0.7 at 0.25.
float CurveAt(const std::vector<AudioCurveKey>& curve, float x) {
  if (curve.empty()) return 1;
  if (x <= curve.front().distance) return curve.front().gain;
  for (size_t i = 1; i < curve.size(); ++i) {
    const AudioCurveKey& a = curve[i - 1];
    const AudioCurveKey& b = curve[i];
    if (x <= b.distance) {
      const float span = b.distance - a.distance;
      return span > 0 ? a.gain + (b.gain - a.gain) * (x - a.distance) / span : b.gain;
    }
  }
  return curve.back().gain;
}

}  // namespace

void AudioCurveKey::VisitFields(FieldVisitor& v) {
  v.Field("distance", distance);
  v.Field("gain", gain);
}

float AudioSpatial::Attenuation(const AudioVoiceSettings& s, float distance) {
  const float maxDistance = std::max(s.maxDistance, 0.0f);
  // minDistance is capped at maxDistance, so the Linear branch can't divide by zero: it divides
  // only when distance lies strictly between the two.
  const float minDistance = std::clamp(s.minDistance, 0.0f, maxDistance);
  float gain = 1;
  switch (s.rolloff) {
    case AudioRolloffMode::Logarithmic: {
      const float d = std::min(distance, maxDistance);
      // With minDistance 1 and maxDistance 500, distance 4 gives 0.25, and from 500 on the gain
      // stays at 0.002.
      gain = d > minDistance ? minDistance / d : 1.0f;
      break;
    }
    case AudioRolloffMode::Linear:
      if (distance >= maxDistance) gain = 0;
      else if (distance > minDistance) gain = 1 - (distance - minDistance) / (maxDistance - minDistance);
      break;
    case AudioRolloffMode::Custom:
      gain = CurveAt(s.curve, maxDistance > 0 ? std::clamp(distance / maxDistance, 0.0f, 1.0f) : 1.0f);
      break;
  }
  return std::clamp(gain, 0.0f, 1.0f);
}

float AudioSpatial::Gain(const AudioVoiceSettings& s, const AudioListenerPose& listener) {
  const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
  const float attenuation = blend > 0 ? Attenuation(s, glm::length(s.position - listener.position)) : 1.0f;
  // Volume 0.8, blend 0.5 and attenuation 0.2 give 0.8 x (0.5 + 0.1) = 0.48.
  return std::clamp(s.volume, 0.0f, 1.0f) * (1 - blend + blend * attenuation);
}

glm::vec3 AudioSpatial::Direction(const AudioVoiceSettings& s, const AudioListenerPose& listener) {
  const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
  const glm::vec3 offset = s.position - listener.position;
  const float distance = glm::length(offset);
  if (blend <= 0 || !(distance > 1e-4f)) return glm::vec3(0.0f);
  // A degenerate pose (zero forward, up along forward) falls back to the default axes.
  const glm::vec3 forward = glm::length(listener.forward) > 1e-6f ? glm::normalize(listener.forward)
                                                                  : glm::vec3(0, 0, 1);
  glm::vec3 right = glm::cross(listener.up, forward);
  if (glm::length(right) < 1e-6f) right = glm::cross(std::abs(forward.y) < 0.9f ? glm::vec3(0, 1, 0)
                                                                                 : glm::vec3(0, 0, -1), forward);
  right = glm::normalize(right);
  const glm::vec3 up = glm::cross(forward, right);
  const glm::vec3 local = offset / distance;
  const glm::vec3 heard{glm::dot(local, right), glm::dot(local, up), glm::dot(local, forward)};
  // At blend 0.5 a source hard right becomes (0.5, 0, 0.5), heard 45 degrees to the right; one
  // straight behind cancels to zero, so the last line puts it ahead.
  const glm::vec3 bent = glm::mix(glm::vec3(0, 0, 1), heard, blend);
  const float length = glm::length(bent);
  return length > 1e-4f ? bent / length : glm::vec3(0, 0, 1);
}

}  // namespace engine
