#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "engine/Audio/OpenALBackend.h"

using namespace engine;

namespace {

std::unique_ptr<AudioClip> Tone(float seconds) {
  const int rate = 22050;
  std::vector<int16_t> pcm(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>(8000 * std::sin(i * 0.1));
  return std::make_unique<AudioClip>("Tone", rate, 1, std::move(pcm));
}

// Runs frames until the voice is silent or a second passed; true when it went silent.
bool WaitUntilSilent(OpenALBackend& audio, VoiceId voice) {
  for (int i = 0; i < 100 && audio.IsPlaying(voice); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    audio.Update(0.01f);
  }
  audio.Update(0.01f);
  return !audio.IsPlaying(voice);
}

}  // namespace

TEST(OpenALBackend, PlaysAndStopsOnTheNullDevice) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  auto audio = OpenALBackend::Open();
  if (!audio) GTEST_SKIP() << "no OpenAL device, even with the null driver";

  auto clip = Tone(0.1f);
  const VoiceId voice = audio->CreateVoice(clip.get());
  audio->SetSpatialBlend(voice, 1);
  audio->SetPosition(voice, {2, 0, 2});
  audio->SetListener({.position = {0, 0, 0}, .forward = {0, 0, 1}});

  ASSERT_TRUE(audio->Play(voice));
  EXPECT_TRUE(audio->IsPlaying(voice));
  EXPECT_EQ(audio->ActiveSources(), 1u);
  audio->Stop(voice);
  EXPECT_FALSE(audio->IsPlaying(voice));
  EXPECT_EQ(audio->ActiveSources(), 0u);

  // A clip that ends by itself is reclaimed by Update; so are one-shots.
  ASSERT_TRUE(audio->Play(voice));
  ASSERT_TRUE(audio->PlayOneShot(voice, clip.get(), 0.5f));
  EXPECT_EQ(audio->ActiveSources(), 2u);
  EXPECT_TRUE(WaitUntilSilent(*audio, voice));
  EXPECT_EQ(audio->ActiveSources(), 0u);

  // A loop keeps going past its length until stopped; pause holds it.
  audio->SetLoop(voice, true);
  ASSERT_TRUE(audio->Play(voice));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  audio->Update(0.2f);
  EXPECT_TRUE(audio->IsPlaying(voice));
  audio->Pause(voice);
  EXPECT_FALSE(audio->IsPlaying(voice));
  audio->Resume(voice);
  EXPECT_TRUE(audio->IsPlaying(voice));

  // Destroying the clip mid-play leaves the buffer to the source; the voice reads no clip any more.
  clip.reset();
  audio->Update(0.01f);
  EXPECT_EQ(audio->GetClip(voice), nullptr);
  audio->DestroyVoice(voice);
  EXPECT_EQ(audio->ActiveSources(), 0u);
  audio->Update(0.01f);
}
