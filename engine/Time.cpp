/*
 * Reads and sets the clock values of the current world, and reads the system clocks directly for
 * wall and monotonic time.
 */
#include "engine/Time.h"

#include <algorithm>
#include <chrono>

#include "engine/World.h"

namespace engine {

// Code shared by frame and fixed updates gets the step that fits the caller.
float Time::deltaTime() {
  const TimeState& t = World::Current().Clock();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return World::Current().Clock().unscaledDeltaTime; }
double Time::time() { return World::Current().Clock().time; }
double Time::unscaledTime() { return World::Current().Clock().unscaledTime; }
float Time::fixedDeltaTime() { return World::Current().Clock().fixedDeltaTime; }
// The floor keeps the step positive: 0 becomes 0.0001.
void Time::SetFixedDeltaTime(float seconds) { World::Current().Clock().fixedDeltaTime = std::max(0.0001f, seconds); }
float Time::timeScale() { return World::Current().Clock().timeScale; }
void Time::SetTimeScale(float scale) { World::Current().Clock().timeScale = std::max(0.0f, scale); }
int64_t Time::frameCount() { return World::Current().Clock().frameCount; }

int64_t Time::UtcNowSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

double Time::RealtimeSinceStartup() {
  using namespace std::chrono;
  // Set on the first call, which therefore returns about 0; later calls count from there.
  static const auto start = steady_clock::now();
  return duration<double>(steady_clock::now() - start).count();
}

}  // namespace engine
