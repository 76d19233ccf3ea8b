#include "game/PNJ/SkillManager.h"

#include "engine/Debug.h"

namespace game {

void SkillManager::InitializeSkill() {
  engine::Debug::Log("SkillManager '" + gameObject->name + "': InitializeSkill has no gauge yet", this);
}

void SkillManager::HideSkill() {
  engine::Debug::Log("SkillManager '" + gameObject->name + "': HideSkill has no gauge yet", this);
}

}  // namespace game
