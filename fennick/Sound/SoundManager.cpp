/*
 * Plays effects through pooled SoundElements and music through one looping source. An effect
 * request passes the config switch, the saved switch and volume, the clip lookup and the repeat
 * delay, in that order, before an element is reused or created under clip name + key. Pause,
 * resume and stop find the element by the same combined string. Music keeps a target volume that
 * is multiplied by the saved volume. Saved values live in the data manager, reached through
 * Data(), and without one both kinds of sound stay off.
 */
#include "fennick/Sound/SoundManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/World.h"
#include "fennick/QBConfig.h"
#include "fennick/QBDataManager.h"
#include "fennick/QBManager.h"

namespace fennick {

static const bool registered = engine::RegisterComponent<SoundManager>("SoundManager", -12);

namespace {
engine::AudioClip* ClipIn(const std::map<std::string, engine::AudioClip*>& table, const std::string& name) {
  // An unknown name gives null, which the play methods log.
  auto it = table.find(name);
  return it == table.end() ? nullptr : it->second;
}
}  // namespace

void SoundManager::VisitFields(engine::FieldVisitor& v) { v.Field("pfSoundElement", pfSoundElement); }

void SoundManager::Awake() {
  if (QBManager* root = qbManager()) root->Register(this);
  // The clip tables live in a component on a child object; without that component the clip getters
  // return null.
  engine::GameObject* holder = gameObject->world->CreateGameObject("SoundResourcesManager", transform);
  _rc = holder->AddComponent<SoundResourcesManager>();
}

QBDataManager* SoundManager::Data() const {
  // Looked up afresh at each call, as the slot can be filled late or become empty; the error is
  // logged once per SoundManager.
  QBDataManager* data = qbManager() ? qbManager()->dataManager() : nullptr;
  if (!data && !reportedNoData) {
    reportedNoData = true;
    engine::Debug::LogError("[SOUNDMANAGER] no dataManager on the root; sound and music stay off", this);
  }
  return data;
}

// ------------------------------------------------------------------------------------------------ effects

bool SoundManager::CanEffects() const {
  QBManager* root = qbManager();
  // GetSoundEffect already rejects a volume of exactly 0; the last test also rejects a negative
  // one.
  return root && root->qbConfig && root->qbConfig->SoundEffect && AreEffectsEnabled() && GetEffectsVolume() > 0;
}

SoundElement* SoundManager::Find(const std::string& pairKey) const {
  auto it = _effects.find(pairKey);
  if (it == _effects.end()) return nullptr;
  SoundElement* element = it->second.Get();
  // An entry can outlive its element, or the element its audio source; both count as not found.
  return element && element->audioSource ? element : nullptr;
}

SoundElement* SoundManager::ElementFor(const std::string& pairKey, const std::string& soundName) {
  if (SoundElement* element = Find(pairKey)) return element;
  if (!pfSoundElement.asset) {
    engine::Debug::LogError("[SOUNDMANAGER] sound element template '" + pfSoundElement.path +
                                "' is not set or was not found; effect " + soundName + " not played",
                            this);
    return nullptr;
  }
  engine::GameObject* go = gameObject->world->Instantiate(pfSoundElement.asset, nullptr, nullptr, transform);
  SoundElement* element = go ? go->GetComponent<SoundElement>() : nullptr;
  // A template may leave the field unset, in which case the source on the same object is used.
  if (element && !element->audioSource) element->audioSource = go->GetComponent<engine::AudioSource>();
  if (!element || !element->audioSource) {
    engine::Debug::LogError("[SOUNDMANAGER] sound element template '" + pfSoundElement.path +
                                "' needs a SoundElement and an AudioSource at its root; effect " + soundName +
                                " not played",
                            this);
    // The unusable object is removed so that failed requests don't pile up under this manager.
    if (go) gameObject->world->DestroyImmediate(go);
    return nullptr;
  }
  element->gameObject->name = "AudioSourceEffects-" + soundName;
  // The manager may be gone before its elements (scene teardown); a newer element of the key stays.
  element->onDestroyAction = [manager = engine::Ref<SoundManager>(this), pairKey, self = engine::Ref<SoundElement>(element)] {
    if (SoundManager* m = manager.Get()) {
      auto it = m->_effects.find(pairKey);
      // Erases a dead entry or this element's own. If ElementFor has already put a replacement
      // under the key, removing that one would put the new sound out of reach of pause and stop.
      if (it != m->_effects.end() && (!it->second || it->second == self)) m->_effects.erase(it);
    }
  };
  _effects[pairKey] = element;
  return element;
}

engine::AudioSource* SoundManager::PlayEffect(const std::string& soundName, const SoundEffectSetup& setup) {
  // Runs before the switches are checked, so dead entries go even while effects are off.
  std::erase_if(_effects, [](const auto& entry) {
    const SoundElement* element = entry.second.Get();
    return !element || !element->audioSource;
  });
  if (!CanEffects()) return nullptr;
  engine::AudioClip* clip = GetEffectAudioClip(soundName);
  if (!clip) {
    engine::Debug::LogError("[SOUNDMANAGER] EFFECT NOT FOUND " + soundName, this);
    return nullptr;
  }
  // Clip "shot" with key "42" gives "shot42", the string that the pause, resume and stop calls
  // expect.
  const std::string pairKey = soundName + setup.key;
  // Game time is the frame's scaled time: every request of one frame reads the same value.
  const double now = gameObject->world->Clock().time;
  // With a delta of 0.5, a play at 10 sets the element's time to 10.5: a request at 10.25 is
  // refused and one at 10.5 passes.
  if (SoundElement* element = Find(pairKey); element && now < element->time) return nullptr;

  SoundElement* element = ElementFor(pairKey, soundName);
  if (!element) return nullptr;
  element->time = now + setup.delta;
  engine::AudioSource* source = element->audioSource.Get();
  // A request of 0.8 at a saved volume of 0.5 plays at 0.4. A later change of the saved volume is
  // not applied to this source until its next request.
  source->volume = setup.volume * GetEffectsVolume();
  source->pitch = setup.pitch;
  if (setup.spacialParent) {
    // The element becomes a child of the anchor and goes when the anchor's object is destroyed;
    // its callback then frees the key.
    element->transform->SetParent(setup.spacialParent, false);
    element->transform->SetLocalPosition(engine::Vector3(0.0f));
    source->maxDistance = setup.spacialMaxDistance;
    source->spatialBlend = 1;
    source->rolloffMode = engine::AudioRolloffMode::Custom;  // the template's curve
  }
  if (setup.loop) {
    source->clip = clip;
    source->loop = true;
    source->Play();
  } else {
    source->PlayOneShot(clip);
  }
  return source;
}

engine::AudioSource* SoundManager::PlayEffect(const std::string& soundName, float volume, float pitch,
                                              engine::Transform* spacialParent, float spacialMaxDistance, bool loop,
                                              const std::string& key, float delta) {
  return PlayEffect(soundName, SoundEffectSetup{.delta = delta, .key = key, .volume = volume, .pitch = pitch,
                                                .loop = loop, .spacialParent = spacialParent,
                                                .spacialMaxDistance = spacialMaxDistance});
}

engine::AudioSource* SoundManager::PlayEffect(const std::string& soundName, float volume, const std::string& key,
                                              float delta) {
  // Pitch, looping and the 3D settings keep the defaults of SoundEffectSetup.
  return PlayEffect(soundName, SoundEffectSetup{.delta = delta, .key = key, .volume = volume});
}

engine::AudioSource* SoundManager::PlayEffect(const std::string& soundName, float volume, float pitch,
                                              const std::string& key, float delta) {
  return PlayEffect(soundName, SoundEffectSetup{.delta = delta, .key = key, .volume = volume, .pitch = pitch});
}

void SoundManager::PauseEffect(const std::string& pairKey) { SetLoopPaused(pairKey, true); }

void SoundManager::UnPauseEffect(const std::string& pairKey) { SetLoopPaused(pairKey, false); }

void SoundManager::SetLoopPaused(const std::string& pairKey, bool paused) {
  // A key without an entry is ignored silently; a dead or non-looping one is logged.
  if (!_effects.contains(pairKey)) return;
  SoundElement* element = Find(pairKey);
  if (!element || !element->audioSource->loop) {
    engine::Debug::LogError("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING " + pairKey, this);
    return;
  }
  if (paused)
    element->audioSource->Pause();
  else
    element->audioSource->UnPause();
}

void SoundManager::StopEffect(const std::string& pairKey) {
  // Looping is not required here, and the element stays in the pool for the next request.
  if (SoundElement* element = Find(pairKey))
    element->audioSource->Stop();
  else
    engine::Debug::LogError("[SOUNDMANAGER] EFFECT NOT FOUND " + pairKey, this);
}

engine::AudioSource* SoundManager::GetEffectAudioSource(const std::string& pairKey) {
  // The source belongs to the pool: a later request for the same clip name + key changes its
  // volume and pitch under the caller.
  if (SoundElement* element = Find(pairKey)) return element->audioSource.Get();
  engine::Debug::LogError("[SOUNDMANAGER] EFFECT NOT FOUND " + pairKey, this);
  return nullptr;
}

engine::AudioClip* SoundManager::GetEffectAudioClip(const std::string& soundName) const {
  SoundResourcesManager* rc = _rc.Get();
  return rc ? ClipIn(rc->effects, soundName) : nullptr;
}

// -------------------------------------------------------------------------------------------------- music

bool SoundManager::CanMusic() const {
  QBManager* root = qbManager();
  // A saved volume of 0 makes PlayMusic return before it changes anything.
  return root && root->qbConfig && root->qbConfig->SoundMusic && IsMusicEnabled() && GetMusicVolume() > 0;
}

engine::AudioClip* SoundManager::GetMusicAudioClip(const std::string& soundName) const {
  SoundResourcesManager* rc = _rc.Get();
  return rc ? ClipIn(rc->musics, soundName) : nullptr;
}

void SoundManager::PlayMusic(const std::string& musicName, float volume) {
  if (!CanMusic()) return;
  // The name is checked first: an unknown music leaves the source and its target volume as they were.
  engine::AudioClip* clip = GetMusicAudioClip(musicName);
  if (!clip) {
    engine::Debug::LogError("[SOUNDMANAGER] MUSIC NOT FOUND " + musicName, this);
    return;
  }
  // Created on first use and then reused, so a new music replaces the running one instead of
  // mixing with it.
  if (!_audioSourceMusics) {
    engine::GameObject* holder = gameObject->world->CreateGameObject("AudioSourceMusics", transform);
    engine::AudioSource* source = holder->AddComponent<engine::AudioSource>();
    source->loop = true;
    source->playOnAwake = false;
    _audioSourceMusics = source;
  }
  // Must be set before SetMusicVolume, which multiplies by it.
  _targetMusicVolume = volume;
  engine::AudioSource* source = _audioSourceMusics.Get();
  source->clip = clip;
  // A negative value saves nothing and only reapplies the volume: a target of 0.8 at a saved 0.5
  // gives 0.4.
  SetMusicVolume(-1);
  source->Play();
}

void SoundManager::StopMusic() {
  // The source object stays for the next PlayMusic.
  if (engine::AudioSource* source = _audioSourceMusics.Get()) {
    source->clip = nullptr;
    source->Stop();
  }
}

void SoundManager::PauseMusic() {
  if (engine::AudioSource* source = _audioSourceMusics.Get()) source->Pause();
}

void SoundManager::UnPauseMusic() {
  // Paused music stays silent if it has been switched off in the meantime.
  if (engine::AudioSource* source = _audioSourceMusics.Get(); source && CanMusic()) source->UnPause();
}

void SoundManager::SetMusicVolume(float volume) {
  if (volume >= 0) {
    if (QBDataManager* data = Data()) data->SetSoundMusicVolume(volume);
  }
  // Reads the saved volume back, so with no data manager the source falls to 0.
  if (engine::AudioSource* source = _audioSourceMusics.Get()) source->volume = _targetMusicVolume * GetMusicVolume();
}

void SoundManager::CheckStartStopMusic() {
  engine::AudioSource* source = _audioSourceMusics.Get();
  if (!source) return;
  if (IsMusicEnabled())
    source->UnPause();
  else
    source->Pause();
}

void SoundManager::ToggleMusic() {
  if (QBDataManager* data = Data()) data->ToggleSoundMusic();
  // Has to follow the toggle because it reads the switch just saved.
  CheckStartStopMusic();
}

// ----------------------------------------------------------------------------------- saved values

bool SoundManager::AreEffectsEnabled() const {
  QBDataManager* data = Data();
  return data && data->GetSoundEffect();
}
float SoundManager::GetEffectsVolume() const {
  QBDataManager* data = Data();
  // Without a data manager, 0 makes CanEffects refuse the request.
  return data ? data->GetSoundEffectVolume() : 0.0f;
}
bool SoundManager::IsMusicEnabled() const {
  QBDataManager* data = Data();
  return data && data->GetSoundMusic();
}
float SoundManager::GetMusicVolume() const {
  QBDataManager* data = Data();
  return data ? data->GetSoundMusicVolume() : 0.0f;
}
void SoundManager::EnableEffects(bool enable) {
  if (QBDataManager* data = Data()) data->SetSoundEffect(enable);
}
void SoundManager::SetEffectsVolume(float volume) {
  if (QBDataManager* data = Data()) data->SetSoundEffectVolume(volume);
}
// Stores the switch alone; CheckStartStopMusic makes an existing source follow it.
void SoundManager::EnableMusic(bool enable) {
  if (QBDataManager* data = Data()) data->SetSoundMusic(enable);
}
void SoundManager::ToggleEffects() {
  if (QBDataManager* data = Data()) data->ToggleSoundEffect();
}

}  // namespace fennick
