/*
 * Runs a label from creation to removal: Awake finds the mesh that SetText writes to, Start stamps
 * the time and schedules the destruction, and Update derives fade, colour and facing from these.
 */
#include "game/FloatingText/FloatingText.h"

#include <glm/geometric.hpp>

#include "engine/Camera/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace game {

static const bool registered = engine::RegisterComponent<FloatingText>("FloatingText");

void FloatingText::VisitFields(engine::FieldVisitor& v) {
  v.Field("LifeTime", LifeTime);
  v.Field("FadeEnd", FadeEnd);
  v.Field("TextColor", TextColor);
}

void FloatingText::Awake() { textMesh = gameObject->GetComponent<engine::ui::TextMesh>(); }

void FloatingText::SetText(const std::string& text) {
  if (engine::ui::TextMesh* mesh = textMesh.Get()) mesh->text = text;
}

void FloatingText::Start() {
  timeTemp = engine::Time::time();
  engine::Destroy(gameObject, LifeTime);
}

void FloatingText::Update() {
  const double t = engine::Time::time();
  const double end = timeTemp + LifeTime;
  // With LifeTime 3 and a start at 10, end is 13: alpha is 1 at 12 and 0.75 at 12.25.
  if (FadeEnd && t >= end - 1) alpha = static_cast<float>(end - t);
  if (engine::ui::TextMesh* mesh = textMesh.Get())
    mesh->color = engine::Color(TextColor.r, TextColor.g, TextColor.b, alpha);
  if (engine::Camera* camera = engine::Camera::MainIn(*gameObject->world)) {
    transform->SetLocalScale(engine::Vector3(1));
    // Points from the camera to the label, so the label's forward axis faces away from the viewer.
    // The length test avoids normalizing a zero vector, which would give NaN.
    engine::Vector3 d = transform->position() - camera->transform->position();
    d = glm::length(d) > 1e-5f ? glm::normalize(d) : engine::Vector3(0);
    transform->SetRotation(engine::math::LookRotation(d, engine::Vector3(0, 1, 0)));
  }
}

}  // namespace game
