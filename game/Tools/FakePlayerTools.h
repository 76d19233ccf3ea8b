#pragma once
// Avatars and pseudonyms for made-up opponents: a random pick from each list.
#include <string>
#include <vector>

#include "game/Utils/QBBehaviour.h"

namespace game {

class FakePlayerTools : public QBBehaviour {
 public:
  // Fills _pseudo with the 88 built-in pseudonyms.
  FakePlayerTools();

  // An entry of _pseudo / _avatar picked uniformly among all but the last (a list of one gives its entry);
  // "" (logged) when the list is empty.
  std::string GetRandomPseudo() const;
  std::string GetRandomAvatar() const;

  std::vector<std::string> _avatar;  // resource paths of the avatar pictures
  std::vector<std::string> _pseudo;

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
