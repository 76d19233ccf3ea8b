/*
 * Exercises audio sources and the listener inside a world, with the recording back-end standing in
 * for a device. A test sets fields on a source and calls play methods; the requests and voice
 * settings that arrive at the back-end show what the component passed on. World steps move the
 * playback clock and carry transforms to the back-end, while a play call must also bring the voice
 * up to date by itself. The fixture makes its world current for the length of each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Audio/AudioListener.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/RecordingAudioBackend.h"
#include "engine/LogCapture.h"
#include "engine/Resources.h"
#include "engine/TemplateAsset.h"
#include "engine/World.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;

class AudioSourceTest : public ::testing::Test {
 protected:
  // The world member is already built when this body runs, and the destructor's body clears the
  // pointer before that member is destroyed.
  AudioSourceTest() { World::SetCurrent(&world); }
  ~AudioSourceTest() override { World::SetCurrent(nullptr); }

  RecordingAudioBackend& Recorded() {
    RecordingAudioBackend* r = AudioSystem::Of(world)->Recording();
    EXPECT_NE(r, nullptr) << "tests must run on the recording back-end";
    return *r;
  }
  // A source on its own object at position, with no play at creation.
  AudioSource* Source(const Vector3& position, Transform* parent = nullptr) {
    GameObject* go = world.CreateGameObject("Speaker", parent);
    go->transform()->SetPosition(position);
    auto* s = go->AddComponent<AudioSource>();
    s->playOnAwake = false;
    return s;
  }

  LogCapture log;
  World world;
  std::unique_ptr<AudioClip> tone = std::make_unique<AudioClip>("Tone", 1000, 1, std::vector<int16_t>(500, 1));  // 0.5 s
};

TEST_F(AudioSourceTest, HeardGainFallsWithDistanceFromTheListener) {
  struct Case {
    AudioRolloffMode mode;
    float minDistance, maxDistance;
    std::vector<AudioCurveKey> curve;
    float blend, volume;
    bool mute;
    float distance;
    float gain;
  };
  using M = AudioRolloffMode;
  const std::vector<AudioCurveKey> fall{{0, 1}, {1, 0}};
  // Linear from 1 to 10 at 5.5 gives 1 - 4.5 / 9 = 0.5. The custom curve is read at 2.5 / 10 and
  // gives 0.75. With blend 0.5 beyond the range, the 2D half alone remains: 0.5.
  const Case cases[] = {
      {M::Linear, 1, 10, {}, 1, 1, false, 0.5f, 1},
      {M::Linear, 1, 10, {}, 1, 1, false, 5.5f, 0.5f},
      {M::Linear, 1, 10, {}, 1, 1, false, 12, 0},
      {M::Logarithmic, 1, 500, {}, 1, 1, false, 4, 0.25f},
      {M::Custom, 1, 10, fall, 1, 1, false, 2.5f, 0.75f},
      {M::Linear, 1, 10, {}, 0, 1, false, 100, 1},       // 2D: distance means nothing
      {M::Linear, 1, 10, {}, 0.5f, 1, false, 12, 0.5f},  // half 3D
      {M::Linear, 1, 10, {}, 1, 0.5f, false, 5.5f, 0.25f},
      {M::Linear, 1, 10, {}, 1, 1, true, 0.5f, 0},
  };
  GameObject* camera = world.CreateGameObject("Camera");
  // Placed off the origin so that distance has to be measured from the listener: a source at (10,
  // 0, 5.5) is 5.5 away from it but about 11.4 from the origin, which would be silent here.
  camera->transform()->SetPosition({10, 0, 0});
  camera->AddComponent<AudioListener>();
  for (const Case& c : cases) {
    AudioSource* s = Source({10, 0, c.distance});
    s->clip = tone.get();
    s->rolloffMode = c.mode;
    s->minDistance = c.minDistance;
    s->maxDistance = c.maxDistance;
    s->rolloffCurve = c.curve;
    s->spatialBlend = c.blend;
    s->volume = c.volume;
    s->mute = c.mute;
    s->Play();
    // Sources from earlier cases stay in the world, so the newest request is the one that belongs
    // to this case. No step ran since the fields were set, so Play itself had to pass them on.
    const AudioRequest& r = Recorded().Requests().back();
    EXPECT_EQ(r.kind, AudioRequestKind::Play);
    EXPECT_NEAR(r.gain, c.gain, 1e-5f) << "mode " << static_cast<int>(c.mode) << " at " << c.distance;
  }
}

TEST_F(AudioSourceTest, VoiceAndListenerFollowTheirTransformsEveryFrame) {
  GameObject* camera = world.CreateGameObject("Camera");
  camera->AddComponent<AudioListener>();
  GameObject* anchor = world.CreateGameObject("Pump");
  AudioSource* s = Source({0, 0, 0}, anchor->transform());
  // A local offset under the anchor: the source is 5 units from the listener, and 1 - 5 / 10 gives
  // the gain of 0.5 checked below.
  s->transform->SetLocalPosition({0, 0, 5});
  s->clip = tone.get();
  s->loop = true;
  s->spatialBlend = 1;
  s->rolloffMode = AudioRolloffMode::Linear;
  s->minDistance = 0;
  s->maxDistance = 10;
  s->Play();
  EXPECT_NEAR(Recorded().Requests().back().gain, 0.5f, 1e-5f);

  anchor->transform()->SetPosition({0, 0, 3});
  camera->transform()->SetPosition({0, 0, -2});
  camera->transform()->SetEulerAngles({0, 90, 0});
  // The step carries the new placement over: anchor 3 plus offset 5 puts the voice at z = 8, and a
  // yaw of 90 degrees turns the listener's forward from +Z to +X.
  world.Step(kDt);
  const AudioVoiceSettings* settings = Recorded().GetSettings(s->Voice());
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->position, Vector3(0, 0, 8));
  EXPECT_EQ(Recorded().Listener().position, Vector3(0, 0, -2));
  EXPECT_NEAR(Recorded().Listener().forward.x, 1, 1e-5f);

  // A play between frames hears the current placement, not last frame's.
  anchor->transform()->SetPosition({0, 0, -5});
  // No step since the anchor moved. The source is now at -5 + 5 = 0 and the listener at -2, so the
  // gain is 1 - 2 / 10; last frame's position, 10 units away, would give 0.
  s->PlayOneShot(tone.get());
  EXPECT_NEAR(Recorded().Requests().back().gain, 0.8f, 1e-5f);  // 2 units from the listener
}

TEST_F(AudioSourceTest, LifeCycleRealTimeAndApplicationPause) {
  // playOnAwake plays at creation, from a template that names its clip by resource path.
  auto t = TemplateAsset::FromText(
      R"({"root": {"name": "Jingle", "components": [{"type": "AudioSource", "fields": {"clip": "Sounds/Effects/Win", "volume": 0.5}}]}})",
      "Jingle");
  ASSERT_NE(t, nullptr);
  GameObject* jingle = world.Instantiate(t.get());
  auto* fromTemplate = jingle->GetComponent<AudioSource>();
  ASSERT_NE(fromTemplate, nullptr);
  ASSERT_NE(fromTemplate->clip, nullptr);
  EXPECT_EQ(fromTemplate->clip, Resources::Load<AudioClip>("Sounds/Effects/Win"));
  // Counted before any step, so instantiating the template is enough to start playback. The
  // request carries the clip's name, not its resource path.
  EXPECT_EQ(Recorded().Count("Win", AudioRequestKind::Play), 1);
  EXPECT_TRUE(fromTemplate->isPlaying());

  // Playback runs in real time: a time scale of 0 does not hold it; application pause holds nothing.
  AudioSource* s = Source({0, 0, 0});
  s->clip = tone.get();
  s->Play();
  world.Clock().timeScale = 0;
  world.ApplicationPause(true);
  // The tone lasts 0.5 s, so it still plays after one step of 0.3 s and has ended after the
  // second, at 0.6 s.
  world.Step(0.3f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.3f, 1e-4f);
  world.Step(0.3f);
  EXPECT_FALSE(s->isPlaying());

  // Disabling stops; a disabled source refuses to play (with a warning); destroying frees the voice.
  s->Play();
  s->gameObject->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_EQ(log.Count(LogLevel::Warning, "AudioSource on 'Speaker' is disabled or inactive; Play ignored"), 1);
  const size_t voices = Recorded().VoiceCount();
  world.Destroy(s->gameObject);
  // The voice count is compared only after a step, so the test does not demand that Destroy free
  // the voice at once.
  world.Step(kDt);
  EXPECT_EQ(Recorded().VoiceCount(), voices - 1);

  // Changing the clip stops the old one.
  AudioSource* music = Source({0, 0, 0});
  music->clip = tone.get();
  music->loop = true;
  music->Play();
  // No step follows, so the change of clip must already count when isPlaying is read.
  music->clip = nullptr;
  EXPECT_FALSE(music->isPlaying());
}

}  // namespace
