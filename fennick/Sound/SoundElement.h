#pragma once
// One pooled effect player of SoundManager, reused for every request of its clip name + key.
#include <functional>

#include "engine/Audio/AudioSource.h"
#include "engine/Behaviour.h"

namespace fennick {

class SoundElement : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> audioSource;  // set in the template
  double time = 0;                               // game time (seconds) before which a new request is refused
  std::function<void()> onDestroyAction;         // run when the element is destroyed

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void OnDestroy() override;
};

}  // namespace fennick
