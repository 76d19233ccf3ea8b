// A seeded run repeats exactly: the shipped scene played headless twice from fresh data directories with
// one seed and one scripted player (fingers on the joystick and the screen) ends with every object in the
// same place, the same sounds heard and the same progress stored. The first-launch time stamp is wall-clock
// time and the one stored value that may differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "e2e/GameRun.h"
#include "engine/Application.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/RecordingAudioBackend.h"
#include "engine/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/KeyValueStore.h"
#include "engine/Render/InputEvent.h"
#include "engine/Transform.h"
#include "game/GameSession.h"

namespace {

using engine::Vector2;
using engine::render::InputEvent;
using engine::render::InputEventType;

constexpr int kFrames = 900;  // 15 s of play at the session's fixed 1/60 s
const std::string kWallClockKey = "TIMESTAMP";  // stored with its version suffix

// One finger: pressed at `from` on frame `start`, dragged in a straight line to `to` over `frames` frames,
// then lifted. Points are fractions of the screen.
struct Stroke {
  int start, frames;
  Vector2 from, to;
  int pointerId = 1;
};

// The joystick pushed forward, right, back and left with pauses between, and a tap high on the screen by a
// second finger while the first one is down.
const std::vector<Stroke> kScript = {
    {30, 150, {0.5f, 0.7f}, {0.5f, 0.45f}},  {200, 120, {0.5f, 0.7f}, {0.8f, 0.65f}},
    {360, 180, {0.5f, 0.7f}, {0.3f, 0.95f}}, {400, 2, {0.85f, 0.1f}, {0.85f, 0.1f}, 2},
    {600, 200, {0.5f, 0.7f}, {0.15f, 0.55f}},
};

void Send(InputEventType type, const Stroke& s, float t) {
  InputEvent e;
  e.type = type;
  e.pointerId = s.pointerId;
  const Vector2 at = s.from + (s.to - s.from) * t;
  e.position = {at.x * engine::Screen::width(), at.y * engine::Screen::height()};
  e.pressed = type == InputEventType::PointerMove;
  engine::Input::QueueEvent(e);
}

// Queues the pointer events of this frame.
void PlayFrame(int frame) {
  for (const Stroke& s : kScript) {
    const int end = s.start + s.frames;
    if (frame == s.start) Send(InputEventType::PointerDown, s, 0);
    if (frame > s.start && frame < end) Send(InputEventType::PointerMove, s, float(frame - s.start) / float(s.frames));
    if (frame == end) Send(InputEventType::PointerUp, s, 1);
  }
}

// Exact to the bit.
std::string Bits(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%a", v);
  return buf;
}
std::string Bits(engine::Vector3 v) { return Bits(v.x) + " " + Bits(v.y) + " " + Bits(v.z); }

// One line per object, in tree order: path, active flag, world position, rotation and scale.
void Describe(const engine::Transform* t, const std::string& parentPath, std::vector<std::string>& out) {
  const std::string path = parentPath + "/" + t->gameObject->name;
  const engine::Quaternion q = t->rotation();
  out.push_back(path + (t->gameObject->activeSelf() ? " on " : " off ") + Bits(t->position()) + " | " + Bits(q.w) +
                " " + Bits(q.x) + " " + Bits(q.y) + " " + Bits(q.z) + " | " + Bits(t->lossyScale()));
  for (const engine::Transform* child : t->Children()) Describe(child, path, out);
}

uint64_t Fnv1a(const std::vector<std::string>& lines) {
  uint64_t h = 14695981039346656037ull;
  for (const std::string& line : lines)
    for (unsigned char c : line + "\n") h = (h ^ c) * 1099511628211ull;
  return h;
}

struct Replay {
  std::vector<std::string> objects;
  std::vector<std::string> sounds;            // every request to the audio back-end
  std::map<std::string, std::string> stored;  // every stored value but the wall-clock stamp
  std::string wallClock;
};

Replay Play(const std::string& dirName, uint64_t seed, bool scripted = true) {
  const auto dir = e2e::FreshDir(dirName);
  Replay r;
  {
    game::GameSession session(game::SessionOptions{.dataDir = dir, .seed = seed});
    EXPECT_TRUE(session.Start());
    for (int frame = 0; frame < kFrames; ++frame) {
      if (scripted) PlayFrame(frame);
      session.Step();
    }
    for (const engine::GameObject* root : session.World().RootObjects()) Describe(root->transform(), "", r.objects);
    const engine::RecordingAudioBackend* audio = engine::AudioSystem::Of(session.World())->Recording();
    EXPECT_NE(audio, nullptr) << "headless runs record their sounds";
    if (audio)
      for (const engine::AudioRequest& q : audio->Requests())
        r.sounds.push_back(std::to_string(static_cast<int>(q.kind)) + " '" + q.clip + "' " + Bits(q.volume) + " " +
                           Bits(q.pitch) + " " + Bits(q.position) + " " + Bits(q.time));
    session.Quit();
  }
  engine::KeyValueStore store;
  EXPECT_TRUE(store.Open(dir));
  for (const std::string& key : store.Keys()) {
    const std::string value = std::to_string(store.GetInt64(key, INT64_MIN)) + " " + Bits(store.GetFloat(key, -0.0f)) +
                              " '" + store.GetString(key, "") + "'";
    (key.starts_with(kWallClockKey) ? r.wallClock : r.stored[key]) = value;
  }
  return r;
}

// The first line where two lists part, or "" when they are equal.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
    if (x != y) return "line " + std::to_string(i) + ":\n  " + x + "\n  " + y;
  }
  return "";
}

TEST(SeededReplay, SameSeedAndInputEndInTheSameWorldWithTheSameSoundsAndStoredProgress) {
  const Replay first = Play("replay-a", 42);
  const Replay second = Play("replay-b", 42);
  ASSERT_GT(first.objects.size(), 50u) << "the shipped scene was not loaded";
  EXPECT_FALSE(first.wallClock.empty()) << "the first launch is stamped";
  EXPECT_EQ(Fnv1a(first.objects), Fnv1a(second.objects)) << FirstDifference(first.objects, second.objects);
  EXPECT_EQ(first.sounds, second.sounds) << FirstDifference(first.sounds, second.sounds);
  EXPECT_EQ(first.stored, second.stored);
}

// What the comparison above can see: the script moves the scientist (so placements depend on the input), and
// the footsteps it makes are drawn from the seeded generator (so the sounds depend on the seed).
TEST(SeededReplay, TheInputMovesTheWorldAndTheSeedChangesWhatIsHeard) {
  const Replay scripted = Play("replay-seed-7", 7);
  const Replay otherSeed = Play("replay-seed-8", 8);
  const Replay idle = Play("replay-idle", 7, false);
  EXPECT_NE(Fnv1a(scripted.objects), Fnv1a(idle.objects));
  EXPECT_FALSE(scripted.sounds.empty());
  EXPECT_NE(scripted.sounds, otherSeed.sounds);
}

}  // namespace
