#pragma once
// Time of the current world. Scaled time stops with a time scale of 0; unscaled time goes on.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime();           // seconds, scaled; the fixed step inside FixedUpdate and physics
  static float unscaledDeltaTime();   // seconds
  static double time();               // seconds of scaled time since start
  static double unscaledTime();       // seconds of real time since start
  static float fixedDeltaTime();      // seconds of scaled time per fixed step
  static void SetFixedDeltaTime(float seconds);
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values are clamped to 0
  static int64_t frameCount();
  // Wall clock (seconds since the Unix epoch, UTC).
  static int64_t UtcNowSeconds();
  static double RealtimeSinceStartup();  // seconds of the process's monotonic clock
};

}  // namespace engine
