/*
 * Plays effects and music through the sound manager of the real service root and checks both the
 * audio sources it returns and the requests that reach a recording back-end. An effect is
 * addressed by clip name plus key: that pair owns one pooled source and its own repeat interval.
 * The volume heard is the stored volume times the requested one, and the settings asset, the saved
 * switch or a stored volume of 0 can silence it. The fixture needs the store and the world
 * installed before it boots the root, and detaches them after the world has quit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/RecordingAudioBackend.h"
#include "engine/KeyValueStore.h"
#include "engine/LogCapture.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "fennick/QBBootstrapper.h"
#include "fennick/QBConfig.h"
#include "fennick/QBDataManager.h"
#include "fennick/QBManager.h"
#include "fennick/Sound/SoundManager.h"

using namespace engine;
using fennick::SoundManager;

namespace {

constexpr float kFrame = 1.0f / 60;

// The real root template, booted into a fresh world over an in-memory store; played sounds are read from
// the recording back-end.
class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() {
    store.OpenInMemory();
    // The store and the world have to be current before the boot, since the managers created there
    // use both.
    PlayerPrefs::SetStore(&store);
    World::SetCurrent(&world);
    fennick::QBBootstrapper::ExecuteQBManager();
    fennick::QBManager* root = fennick::QBManager::instance.Get();
    if (!root || !root->qbConfig || !root->soundManager() || !root->dataManager()) {
      // A constructor cannot use the fatal assertions, which return a value-less result, so this
      // records a failure and leaves. The test body still runs, which is why the tests begin by
      // asserting that sound is set.
      ADD_FAILURE() << "the root template lacks its config, sound or data manager";
      return;
    }
    config = root->qbConfig;
    savedSwitches = {config->SoundEffect, config->SoundMusic};
    // Both asset switches are forced on so that the outcome depends on what a test saves, not on
    // the shipped settings.
    config->SoundEffect = config->SoundMusic = true;
    sound = root->soundManager();
    data = root->dataManager();
    audio = AudioSystem::Of(world)->Recording();
    // One frame lets the new managers finish their start before a test uses them.
    world.Step(kFrame);
  }
  ~SoundManagerTest() override {
    // Stays null when the boot check failed, and then there is nothing to restore.
    if (config) {
      config->SoundEffect = savedSwitches[0];  // the settings asset is shared by every test of the run
      config->SoundMusic = savedSwitches[1];
    }
    // Quits while the store and the world are still installed, so shutdown code can use them.
    world.ApplicationQuit();
    PlayerPrefs::SetStore(nullptr);
    World::SetCurrent(nullptr);
  }

  // Adds both request kinds, because non-looping effects arrive as one-shots and would be missed
  // by counting Play alone.
  int Played(const char* clip) const {
    return audio->Count(clip, AudioRequestKind::Play) + audio->Count(clip, AudioRequestKind::PlayOneShot);
  }

  LogCapture log;
  KeyValueStore store;
  // Members are destroyed in reverse order, so the world goes before the store and the log capture
  // declared above it.
  World world;
  fennick::QBConfig* config = nullptr;
  // Index 0 holds the effects switch and index 1 the music switch.
  std::vector<bool> savedSwitches;
  SoundManager* sound = nullptr;
  fennick::QBDataManager* data = nullptr;
  RecordingAudioBackend* audio = nullptr;
};

TEST_F(SoundManagerTest, RootCarriesTheSoundManagerWithBothClipTables) {
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(audio, nullptr);
  ASSERT_NE(sound->resources(), nullptr);
  EXPECT_EQ(sound->resources()->gameObject->name, "SoundResourcesManager");
  EXPECT_EQ(sound->resources()->transform->parent(), sound->transform);
  EXPECT_EQ(sound->resources()->effects.size(), 32u);
  EXPECT_EQ(sound->resources()->musics.size(), 2u);
  EXPECT_NE(sound->GetEffectAudioClip("SelectButton"), nullptr);
  EXPECT_NE(sound->GetMusicAudioClip("FightTheme"), nullptr);
  // The two tables are separate: a music name is not found among the effects.
  EXPECT_EQ(sound->GetEffectAudioClip("FightTheme"), nullptr);

  EXPECT_EQ(sound->PlayEffect("NoSuchEffect"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "[SOUNDMANAGER] EFFECT NOT FOUND NoSuchEffect"), 1);
}

TEST_F(SoundManagerTest, RepeatsOfOnePairWithinItsIntervalAreDropped) {
  ASSERT_NE(sound, nullptr);
  struct Case {
    const char* what;
    float gap;        // seconds of real time between the two requests; < 0: the same frame
    float timeScale;  // during the gap
    bool otherKey;
    float delta;      // minimum repeat interval of the first request
    bool secondPlays;
  };
  // With an interval of 0.03 s, one frame (0.0167 s) is too short and two frames (0.0333 s) are
  // enough. The row with time scale 0 is dropped after half a real second, so the interval is
  // measured in scaled time.
  const Case cases[] = {
      {"same frame", -1, 1, false, 0.03f, false},
      {"next frame at 60 fps", kFrame, 1, false, 0.03f, false},
      {"0.033 s later (two frames at 60 fps)", 2 * kFrame, 1, false, 0.03f, true},
      {"0.04 s later", 0.04f, 1, false, 0.03f, true},
      {"other key, same frame", -1, 1, true, 0.03f, true},
      {"time scale 0, half a second later", 0.5f, 0, false, 0.03f, false},
      {"no interval, same frame", -1, 1, false, 0, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string key = "case" + std::to_string(n++);  // a pair of its own per case
    // The cases share one clip, so each counts from its own starting value.
    const int before = Played("SelectButton");
    AudioSource* first = sound->PlayEffect("SelectButton", 1, key, c.delta);
    ASSERT_NE(first, nullptr) << c.what;
    // A negative gap skips the step, which leaves both requests at the same time.
    if (c.gap >= 0) {
      world.Clock().timeScale = c.timeScale;
      world.Step(c.gap);
      // Reset at once, or the zero scale would freeze the cases after it.
      world.Clock().timeScale = 1;
    }
    // No interval is passed here. The last case still plays, which shows that the interval given
    // by the first request decides.
    AudioSource* second = sound->PlayEffect("SelectButton", 1, c.otherKey ? key + "b" : key);
    EXPECT_EQ(second != nullptr, c.secondPlays) << c.what;
    EXPECT_EQ(Played("SelectButton") - before, c.secondPlays ? 2 : 1) << c.what;
    if (second) {
      EXPECT_EQ(second == first, !c.otherKey) << c.what << ": one element per clip name + key";
      EXPECT_EQ(second->gameObject->name, "AudioSourceEffects-SelectButton") << c.what;
    }
  }
  // Non-looping requests overlap as one-shots on the pair's element, and repeats make no objects.
  EXPECT_EQ(audio->Count("SelectButton", AudioRequestKind::Play), 0);
  ASSERT_NE(sound->PlayEffect("Footstep1"), nullptr);
  // Counted after the first play, which creates the pair's element; the 20 repeats then have to
  // reuse it.
  const size_t objects = world.ObjectCount();
  for (int i = 0; i < 20; ++i) {
    world.Step(0.05f);
    ASSERT_NE(sound->PlayEffect("Footstep1"), nullptr);
  }
  EXPECT_EQ(world.ObjectCount(), objects);
}

TEST_F(SoundManagerTest, EffectsFollowTheSwitchesAndStoredVolumes) {
  ASSERT_NE(sound, nullptr);
  struct Case {
    bool assetSwitch, savedSwitch;
    float savedVolume, requestVolume;
    bool plays;
    float sourceVolume;
  };
  // First row: 0.5 stored times 0.3 requested gives 0.15. The later rows turn off one condition at
  // a time, and one is enough to stop the effect.
  const Case cases[] = {
      {true, true, 0.5f, 0.3f, true, 0.15f},
      {true, true, 1, 1, true, 1},
      {false, true, 1, 1, false, 0},  // the settings asset wins over saved values
      {true, false, 1, 1, false, 0},
      {true, true, 0, 1, false, 0},  // a saved volume of 0 switches effects off
  };
  int n = 0;
  for (const Case& c : cases) {
    config->SoundEffect = c.assetSwitch;
    sound->EnableEffects(c.savedSwitch);
    sound->SetEffectsVolume(c.savedVolume);
    EXPECT_EQ(sound->CanEffects(), c.plays);
    // A new key per case keeps the repeat interval of the previous case out of the result.
    AudioSource* s = sound->PlayEffect("TakeMoney", c.requestVolume, std::to_string(n++));
    ASSERT_EQ(s != nullptr, c.plays);
    if (!s) continue;
    EXPECT_FLOAT_EQ(s->volume, c.sourceVolume);
    EXPECT_FLOAT_EQ(audio->Requests().back().volume, c.sourceVolume);
  }
}

TEST_F(SoundManagerTest, MusicVolumePauseResumeAndUnknownNames) {
  ASSERT_NE(sound, nullptr);
  sound->PlayMusic("NoSuchTheme", 0.2f);
  EXPECT_EQ(log.Count(LogLevel::Error, "[SOUNDMANAGER] MUSIC NOT FOUND NoSuchTheme"), 1);
  // A failed look-up does not create the music source.
  EXPECT_EQ(sound->GetMusicAudiosource(), nullptr);

  sound->SetMusicVolume(0.5f);
  sound->PlayMusic("LaboratoryTheme", 0.8f);
  AudioSource* music = sound->GetMusicAudiosource();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->gameObject->name, "AudioSourceMusics");
  EXPECT_EQ(music->clip, sound->GetMusicAudioClip("LaboratoryTheme"));
  EXPECT_TRUE(music->loop);
  EXPECT_TRUE(music->isPlaying());
  // 0.5 stored times 0.8 requested.
  EXPECT_FLOAT_EQ(music->volume, 0.4f);

  // An unknown name leaves the playing music and its requested volume alone.
  sound->PlayMusic("NoSuchTheme", 0.2f);
  // Without an argument it applies the stored volume again. The result is 0.5 x 0.8 = 0.4; had the
  // failed request replaced the remembered 0.8 with 0.2, it would be 0.1.
  sound->SetMusicVolume();
  EXPECT_FLOAT_EQ(data->GetSoundMusicVolume(), 0.5f);
  EXPECT_FLOAT_EQ(music->volume, 0.4f);
  EXPECT_EQ(music->clip, sound->GetMusicAudioClip("LaboratoryTheme"));
  EXPECT_TRUE(music->isPlaying());

  // Around an ad.
  sound->PauseMusic();
  EXPECT_FALSE(music->isPlaying());
  sound->UnPauseMusic();
  EXPECT_TRUE(music->isPlaying());
  // An ad does not bring back music the player turned down to 0.
  sound->SetMusicVolume(0);
  EXPECT_FLOAT_EQ(music->volume, 0);
  sound->PauseMusic();
  sound->UnPauseMusic();
  EXPECT_FALSE(music->isPlaying());
  sound->SetMusicVolume(1);
  // Raising the volume is followed by this call, which compares the switches and volume with the
  // playing state and starts the music again. The requested 0.8 has survived the silence.
  sound->CheckStartStopMusic();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume, 0.8f);

  // The saved switch: EnableMusic only stores it; ToggleMusic stores and applies.
  sound->EnableMusic(false);
  EXPECT_TRUE(music->isPlaying());
  // The saved switch is false at this point, so the first toggle turns it on and the music plays
  // on; the second turns it off and stops it.
  sound->ToggleMusic();
  EXPECT_TRUE(sound->IsMusicEnabled());
  EXPECT_TRUE(music->isPlaying());
  sound->ToggleMusic();
  EXPECT_FALSE(sound->IsMusicEnabled());
  EXPECT_FALSE(music->isPlaying());
  sound->PlayMusic("FightTheme");  // CanMusic() is false: nothing changes
  EXPECT_EQ(music->clip, sound->GetMusicAudioClip("LaboratoryTheme"));

  // With the switch on again, the silence below is due to StopMusic alone. Unlike a pause, it also
  // drops the clip.
  sound->EnableMusic(true);
  sound->StopMusic();
  EXPECT_EQ(music->clip, nullptr);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(SoundManagerTest, ObjectBoundLoopsAreKeyedByInstanceId) {
  ASSERT_NE(sound, nullptr);
  GameObject* pumpA = world.CreateGameObject("PumpA");
  GameObject* pumpB = world.CreateGameObject("PumpB");
  pumpA->transform()->SetPosition({4, 0, 0});
  // The instance ID gives each pump its own pair, so the same clip can loop on both at once.
  const std::string keyA = std::to_string(pumpA->GetInstanceID());
  const std::string keyB = std::to_string(pumpB->GetInstanceID());
  AudioSource* a = sound->PlayEffect("WaterBubble", 0.5f, 1, pumpA->transform(), 20, true, keyA);
  AudioSource* b = sound->PlayEffect("WaterBubble", 0.5f, 1, pumpB->transform(), 20, true, keyB);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  for (AudioSource* s : {a, b}) {
    EXPECT_EQ(s->gameObject->name, "AudioSourceEffects-WaterBubble");
    // The source sits at the anchor's origin, so it takes the pump's world position, (4, 0, 0) for
    // the first one.
    EXPECT_EQ(s->transform->localPosition(), Vector3(0.0f));
    EXPECT_FLOAT_EQ(s->spatialBlend, 1);
    EXPECT_FLOAT_EQ(s->maxDistance, 20);
    EXPECT_EQ(s->rolloffMode, AudioRolloffMode::Custom);
    EXPECT_FALSE(s->rolloffCurve.empty()) << "the element template's curve";
    EXPECT_TRUE(s->loop);
    EXPECT_TRUE(s->isPlaying());
  }
  EXPECT_EQ(a->transform->parent(), pumpA->transform());
  EXPECT_EQ(a->transform->position(), Vector3(4, 0, 0));
  // The look-up key is the clip name directly followed by the request key.
  EXPECT_EQ(sound->GetEffectAudioSource("WaterBubble" + keyA), a);

  sound->PauseEffect("WaterBubble");  // no pair of that key: silently nothing
  EXPECT_TRUE(a->isPlaying());
  sound->PauseEffect("WaterBubble" + keyA);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying());
  sound->UnPauseEffect("WaterBubble" + keyA);
  EXPECT_TRUE(a->isPlaying());

  // This pair exists but was played as a one-shot, so pausing it is reported, unlike the unknown
  // pair above.
  sound->PlayEffect("SelectButton", 1, "x");
  sound->PauseEffect("SelectButtonx");
  EXPECT_EQ(log.Count(LogLevel::Error, "[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING SelectButtonx"), 1);

  // A reused element keeps its anchor and 3D settings when a later request names none.
  world.Step(0.1f);
  EXPECT_EQ(sound->PlayEffect("WaterBubble", 1, 1, true, keyA), a);
  EXPECT_EQ(a->transform->parent(), pumpA->transform());
  EXPECT_FLOAT_EQ(a->spatialBlend, 1);

  // The element dies with its anchor and leaves the pool.
  world.Destroy(pumpA);
  // The source is a child of the pump and goes with it, so the pool must forget the pair by the
  // next frame.
  world.Step(kFrame);
  EXPECT_EQ(sound->GetEffectAudioSource("WaterBubble" + keyA), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "[SOUNDMANAGER] EFFECT NOT FOUND WaterBubble" + keyA), 1);
  // The pair is unknown again, so pausing it stays silent.
  sound->PauseEffect("WaterBubble" + keyA);
  EXPECT_EQ(log.Count(LogLevel::Error, "NOT LOOPING WaterBubble" + keyA), 0);
  sound->StopEffect("WaterBubble" + keyB);
  // The second pump's loop outlived the first pump and still answers to its own key.
  EXPECT_FALSE(b->isPlaying());
}

}  // namespace
