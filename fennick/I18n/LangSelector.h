#pragma once
// One button of the language list: shows a language's flag and, when chosen, makes it the player's
// language, then runs the caller's action.
#include <functional>
#include <string>

#include "engine/Behaviour.h"

namespace engine::ui {
class Image;
}

namespace fennick {

class LangSelector : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> icon;  // editor reference: the flag

  // Sets the language code and the flag; onChoose replaces any earlier action (may be empty).
  void Init(const std::string& lang, std::function<void()> onChoose);
  // The click: SetLanguage(lang) on the root's localisation manager, then the action when set.
  void Choose();
  const std::string& lang() const { return _lang; }

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  std::string _lang;
  std::function<void()> _onChoose;
};

}  // namespace fennick
