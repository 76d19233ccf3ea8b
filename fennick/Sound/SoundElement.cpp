/*
 * Exposes the audio source field to the template and runs the owner's clean-up callback on
 * destruction, if one is set.
 */
#include "fennick/Sound/SoundElement.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"

namespace fennick {

static const bool registered = engine::RegisterComponent<SoundElement>("SoundElement");

void SoundElement::VisitFields(engine::FieldVisitor& v) { v.Field("audioSource", audioSource); }

void SoundElement::OnDestroy() {
  if (onDestroyAction) onDestroyAction();
}

}  // namespace fennick
