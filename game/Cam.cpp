/*
 * Chooses the live view by priority: a switch first zeroes the five switchable cameras, then
 * raises one to 1 and remembers it in currentCam. The fight camera is left out of that reset, so
 * its priority outlasts switches. Two kinds of shake exist side by side: a noise gain on
 * currentCam, ended by a delayed callback, and a routine that offsets the real camera around the
 * base position taken in Awake.
 */
#include "game/Cam.h"

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "game/Player/Player.h"

namespace game {

static const bool registered = engine::RegisterComponent<Cam>("Cam", -1);

void Cam::VisitFields(engine::FieldVisitor& v) {
  v.Field("qbCamera", qbCamera);
  v.Field("humanCam", humanCam);
  v.Field("fightCam", fightCam);
  v.Field("RobotBuildCam", RobotBuildCam);
  v.Field("RobotBuildStep2Cam", RobotBuildStep2Cam);
  v.Field("tutoCam", tutoCam);
  v.Field("computeurCam", computeurCam);
}

void Cam::Awake() {
  QBBehaviour::Awake();
  CAM = this;
  if (engine::Camera* c = qbCamera.Get()) _basePos = c->transform->localPosition();
}

void Cam::Start() {
  SwitchToHuman();
  if (engine::VirtualCamera* c = RobotBuildCam.Get()) c->transform->SetPosition({7.16f, 14.6f, 21.23f});
  if (engine::VirtualCamera* c = RobotBuildStep2Cam.Get()) c->transform->SetPosition({6.69f, 2.06f, 12.47f});
}

void Cam::ResetCams() {
  if (engine::VirtualCamera* human = humanCam.Get()) {
    // Read again at each switch, so the view follows the character the player has now; with no
    // player or character it follows nothing.
    Player* p = PLAYER.Get();
    engine::GameObject* model = p ? p->character.Get() : nullptr;
    human->follow = model ? model->transform() : nullptr;
  }
  for (auto* ref : {&humanCam, &tutoCam, &RobotBuildCam, &RobotBuildStep2Cam, &computeurCam})
    if (engine::VirtualCamera* c = ref->Get()) c->priority = 0;
  // Must come before currentCam is cleared: the stop works through that reference, and the old
  // view would otherwise keep its gain.
  StopCamShake();
  currentCam.Reset();
}

void Cam::MakeCurrent(engine::VirtualCamera* cam) {
  // With the camera unset, currentCam stays empty after the reset and noise shakes have no effect.
  if (!cam) return;
  cam->priority = 1;
  currentCam = cam;
}

void Cam::SwitchToHuman() {
  ResetCams();
  MakeCurrent(humanCam.Get());
}

void Cam::SwitchToRobotBuildCam() {
  ResetCams();
  MakeCurrent(RobotBuildCam.Get());
}

void Cam::SwitchToRobotBuildStep2Cam() {
  ResetCams();
  MakeCurrent(RobotBuildStep2Cam.Get());
}

void Cam::SwitchToTutoCam(engine::Transform* target) {
  ResetCams();
  if (engine::VirtualCamera* c = tutoCam.Get()) c->follow = target;
  engine::Debug::Log(std::string("switch tu tuto cam : ") + (target ? target->gameObject->name : std::string("null")));
  MakeCurrent(tutoCam.Get());
}

void Cam::SwitchToComputeur() {
  ResetCams();
  MakeCurrent(computeurCam.Get());
}

void Cam::EnableFightCamera(bool enable) {
  if (engine::VirtualCamera* c = fightCam.Get()) c->gameObject->SetActive(enable);
}

bool Cam::IsFightCameraEnabled() const {
  engine::VirtualCamera* c = fightCam.Get();
  return c && c->gameObject->activeSelf();
}

void Cam::IsFightCamPriority(bool priority) {
  // 5 outranks the current view's 1, while 0 falls below it.
  if (engine::VirtualCamera* c = fightCam.Get()) c->priority = priority ? 5 : 0;
}

void Cam::Shake(float gain, float duration) {
  if (engine::VirtualCamera* c = currentCam.Get()) c->noiseAmplitudeGain = gain;
  InvokeCallback(duration, [this] {
    if (currentCam) StopCamShake();
  });
}

void Cam::CamShakeMini(float duration) { Shake(1, duration); }
void Cam::CamShakeLight(float duration) { Shake(5, duration); }
void Cam::CamShakeHeavy(float duration) { Shake(10, duration); }

void Cam::StopCamShake() {
  if (engine::VirtualCamera* c = currentCam.Get()) c->noiseAmplitudeGain = 0;
}

void Cam::CamShake(float duration, float strength) {
  // The real camera trembles around its base position, fading out, then returns to it.
  engine::Camera* c = qbCamera.Get();
  if (!c) return;
  // Ends a running shake first, so that two routines never write the position in turn.
  StopRoutine(shakeRoutine);
  const double end = engine::Time::time() + duration;
  shakeRoutine = StartRoutine([this, end, duration, strength] {
    engine::Camera* cam = qbCamera.Get();
    if (!cam) return false;
    double left = end - engine::Time::time();
    // A duration of zero or less also ends here, before the division below, with the exact base
    // position restored.
    if (left <= 0 || duration <= 0) {
      cam->transform->SetLocalPosition(_basePos);
      return false;
    }
    // Largest offset now: with duration 2, strength 0.5 and 1 second left, 1 / 2 * 0.5 = 0.25
    // units. The clamp cuts a corner such as (1, 1, 1), length 1.73, to length 1 first.
    float fade = static_cast<float>(left / duration) * strength;
    engine::Vector3 offset{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                           engine::Random::Range(-1.0f, 1.0f)};
    cam->transform->SetLocalPosition(_basePos + engine::math::ClampMagnitude(offset, 1.0f) * fade);
    return true;
  });
}

}  // namespace game
