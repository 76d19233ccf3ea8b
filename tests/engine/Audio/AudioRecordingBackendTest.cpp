/*
 * Drives the recording audio back-end and the spatial formulas without a sound device or real
 * waiting. Time moves only through Update, so playback ends at exact, chosen moments. Voices are
 * configured first, then asked to play, and the tests read back either the logged requests, which
 * hold the settings in force at the call, or the voice's current state. The spatial tests call the
 * gain and direction functions directly with hand-made settings and listener poses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/Audio/AudioSpatial.h"
#include "engine/Audio/RecordingAudioBackend.h"

using namespace engine;

namespace {

// At 1000 mono samples per second the sample count equals the length in milliseconds: 0.5 s gives
// 500 samples.
std::unique_ptr<AudioClip> Clip(const char* name, float seconds) {
  return std::make_unique<AudioClip>(name, 1000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 1));
}

}  // namespace

TEST(RecordingAudioBackend, RecordsEveryRequestWithTheVoiceSettings) {
  RecordingAudioBackend audio;
  auto coin = Clip("TakeMoney", 0.3f);
  auto click = Clip("SelectButton", 0.1f);
  const VoiceId voice = audio.CreateVoice(coin.get());
  audio.SetVolume(voice, 0.5f);
  audio.SetPitch(voice, 1.2f);
  audio.SetLoop(voice, true);
  audio.SetSpatialBlend(voice, 1);
  audio.SetPosition(voice, {3, 0, 4});
  audio.SetMaxDistance(voice, 25);
  audio.SetRolloff(voice, AudioRolloffMode::Linear);
  audio.SetMinDistance(voice, 0);

  // Advances the back-end's clock before the first request, which is why that request is stamped
  // 0.5.
  audio.Update(0.5f);
  EXPECT_TRUE(audio.Play(voice));
  EXPECT_TRUE(audio.PlayOneShot(voice, click.get(), 0.5f));
  audio.Pause(voice);
  audio.Resume(voice);
  audio.Stop(voice);

  const auto& r = audio.Requests();
  // Setters and Update add no entry; only the five calls from Play to Stop do.
  ASSERT_EQ(r.size(), 5u);
  using K = AudioRequestKind;
  EXPECT_EQ((std::vector{r[0].kind, r[1].kind, r[2].kind, r[3].kind, r[4].kind}),
            (std::vector{K::Play, K::PlayOneShot, K::Pause, K::Resume, K::Stop}));
  EXPECT_EQ(r[0].clip, "TakeMoney");
  EXPECT_FLOAT_EQ(r[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(r[0].pitch, 1.2f);
  EXPECT_TRUE(r[0].loop);
  EXPECT_EQ(r[0].position, glm::vec3(3, 0, 4));
  EXPECT_FLOAT_EQ(r[0].spatialBlend, 1);
  EXPECT_FLOAT_EQ(r[0].maxDistance, 25);
  EXPECT_FLOAT_EQ(r[0].gain, 0.5f * (1 - 5.0f / 25));  // 5 units away on a linear roll-off to 25
  EXPECT_DOUBLE_EQ(r[0].time, 0.5);
  EXPECT_EQ(r[1].clip, "SelectButton");
  // The one-shot's scale multiplies the voice's volume: 0.5 * 0.5 = 0.25. It does not inherit the
  // voice's loop flag, as the next check shows.
  EXPECT_FLOAT_EQ(r[1].volume, 0.25f);
  EXPECT_FALSE(r[1].loop);
  EXPECT_EQ(audio.Count("TakeMoney", K::Play), 1);
  // No time passed after the calls, so the 0.1 s one-shot had not run out: Stop ends one-shots
  // together with the voice's own clip.
  EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST(RecordingAudioBackend, PlaybackEndsAfterTheClipsLengthAtItsPitch) {
  struct Case {
    float pitch;
    bool loop;
    float first, second;  // two Update steps
    bool playingAfterFirst, playingAfterSecond;
    float timeAfterSecond;
  };
  // The clip lasts 0.5 s, divided by the pitch: 0.25 s at pitch 2 and 1 s at pitch 0.5, with the
  // two steps ending just before and just after that. A finished voice reports time 0. The looping
  // row wraps instead: 0.4 + 0.9 = 1.3 s, which is 0.3 s into the third pass.
  const Case cases[] = {
      {1, false, 0.4f, 0.2f, true, false, 0},
      {2, false, 0.2f, 0.1f, true, false, 0},
      {0.5f, false, 0.9f, 0.2f, true, false, 0},
      {1, true, 0.4f, 0.9f, true, true, 0.3f},
  };
  for (const Case& c : cases) {
    RecordingAudioBackend audio;
    auto clip = Clip("Win", 0.5f);
    const VoiceId voice = audio.CreateVoice(clip.get());
    audio.SetPitch(voice, c.pitch);
    audio.SetLoop(voice, c.loop);
    ASSERT_TRUE(audio.Play(voice));
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.Update(c.first);
    EXPECT_EQ(audio.IsPlaying(voice), c.playingAfterFirst) << c.pitch;
    audio.Update(c.second);
    EXPECT_EQ(audio.IsPlaying(voice), c.playingAfterSecond) << c.pitch;
    EXPECT_NEAR(audio.GetTime(voice), c.timeAfterSecond, 1e-4f) << c.pitch;
  }
}

TEST(RecordingAudioBackend, PauseHoldsTimeAndOneShotsOverlap) {
  RecordingAudioBackend audio;
  auto loop = Clip("WaterBubble", 1);
  auto shot = Clip("Poof", 0.3f);
  const VoiceId voice = audio.CreateVoice(loop.get());
  audio.Play(voice);
  audio.Update(0.25f);
  audio.Pause(voice);
  // Far longer than the 1 s clip, so any time counted during the pause would have ended it.
  audio.Update(10);
  EXPECT_FALSE(audio.IsPlaying(voice));
  audio.Resume(voice);
  EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_FLOAT_EQ(audio.GetTime(voice), 0.25f);

  // Play again restarts the clip; one-shots run beside it and outlive it.
  audio.PlayOneShot(voice, shot.get());
  audio.PlayOneShot(voice, shot.get());
  EXPECT_TRUE(audio.Play(voice));
  EXPECT_FLOAT_EQ(audio.GetTime(voice), 0);
  // The restarted clip plus two one-shots: Play replaced the voice's running clip rather than
  // adding a second copy.
  EXPECT_EQ(audio.ActivePlaybacks(), 3u);
  audio.SetClip(voice, nullptr);  // ends the voice's own clip only
  EXPECT_EQ(audio.ActivePlaybacks(), 2u);
  EXPECT_TRUE(audio.IsPlaying(voice));
  // Just past the one-shots' 0.3 s, so both end in this one step.
  audio.Update(0.31f);
  EXPECT_FALSE(audio.IsPlaying(voice));
  EXPECT_EQ(audio.ActivePlaybacks(), 0u);
}

TEST(RecordingAudioBackend, NothingPlaysWithoutALiveClipOrVoice) {
  RecordingAudioBackend audio;
  auto clip = Clip("Laser", 0.2f);
  const VoiceId empty = audio.CreateVoice();
  const VoiceId voice = audio.CreateVoice(clip.get());
  clip.reset();  // the clip is destroyed: the voice's reference reads as none
  EXPECT_EQ(audio.GetClip(voice), nullptr);
  EXPECT_FALSE(audio.Play(empty));
  EXPECT_FALSE(audio.Play(voice));
  EXPECT_FALSE(audio.PlayOneShot(voice, nullptr));

  audio.DestroyVoice(voice);
  EXPECT_FALSE(audio.HasVoice(voice));
  audio.SetVolume(voice, 1);  // ignored
  EXPECT_FALSE(audio.Play(voice));
  for (const AudioRequest& r : audio.Requests())
    if (r.kind != AudioRequestKind::Stop) { EXPECT_FALSE(r.started); }
}

TEST(AudioSpatial, RollOffCurves) {
  struct Case {
    AudioRolloffMode mode;
    float distance, attenuation;
  };
  // With minDistance 1 and maxDistance 20, logarithmic is 1 / distance, so 4 gives 0.25 and
  // anything past 20 stays at 1 / 20. Linear at 10.5 is 1 - 9.5 / 19 = 0.5. The custom curve is
  // read at distance / maxDistance, so 5 lands on the key at 0.25.
  const Case cases[] = {
      {AudioRolloffMode::Logarithmic, 0.5f, 1},   {AudioRolloffMode::Logarithmic, 4, 0.25f},
      {AudioRolloffMode::Logarithmic, 50, 0.05f},  // held at its value at maxDistance
      {AudioRolloffMode::Linear, 1, 1},            {AudioRolloffMode::Linear, 10.5f, 0.5f},
      {AudioRolloffMode::Linear, 30, 0},           {AudioRolloffMode::Custom, 0, 1},
      {AudioRolloffMode::Custom, 5, 0.5f},         {AudioRolloffMode::Custom, 15, 0.1f},  // half way from 0.5 (0.2) to 1 (0),
      {AudioRolloffMode::Custom, 100, 0},
  };
  for (const Case& c : cases) {
    const AudioVoiceSettings s{.minDistance = 1, .maxDistance = 20, .rolloff = c.mode,
                               .curve = {{0, 1}, {0.25f, 0.5f}, {0.5f, 0.2f}, {1, 0}}};
    EXPECT_NEAR(AudioSpatial::Attenuation(s, c.distance), c.attenuation, 1e-5f)
        << static_cast<int>(c.mode) << " at " << c.distance;
  }
}

TEST(AudioSpatial, BlendAndDirectionFollowTheListener) {
  AudioVoiceSettings s{.volume = 0.8f, .position = {0, 0, 10}, .minDistance = 1, .maxDistance = 20,
                       .rolloff = AudioRolloffMode::Linear};
  AudioListenerPose listener;  // at the origin, facing +Z
  EXPECT_FLOAT_EQ(AudioSpatial::Gain(s, listener), 0.8f);  // 2D: distance does not count
  EXPECT_EQ(AudioSpatial::Direction(s, listener), glm::vec3(0));
  s.spatialBlend = 1;
  // Linear fall-off from 1 to 20 at 10 units leaves 10 / 19, so the gain is about 0.42.
  EXPECT_NEAR(AudioSpatial::Gain(s, listener), 0.8f * (1 - 9.0f / 19), 1e-5f);
  EXPECT_NEAR(AudioSpatial::Direction(s, listener).z, 1, 1e-5f);  // straight ahead
  s.spatialBlend = 0.5f;
  // The blend mixes the full volume with the attenuated one: 0.8 * (0.5 + 0.5 * 10 / 19) is about
  // 0.61.
  EXPECT_NEAR(AudioSpatial::Gain(s, listener), 0.8f * (0.5f + 0.5f * (1 - 9.0f / 19)), 1e-5f);

  s.spatialBlend = 1;
  listener.forward = {-1, 0, 0};  // turned left: the source at +Z is now on the right
  // The direction is expressed in the listener's own frame, with x to the right and z ahead, not
  // in world axes.
  const glm::vec3 d = AudioSpatial::Direction(s, listener);
  EXPECT_NEAR(d.x, 1, 1e-5f);
  EXPECT_NEAR(d.z, 0, 1e-5f);
  // With up parallel to forward their cross product is zero, and normalizing that would give NaN
  // without a fallback axis.
  listener.up = listener.forward;  // degenerate pose still gives a unit direction
  EXPECT_NEAR(glm::length(AudioSpatial::Direction(s, listener)), 1, 1e-5f);
}
