#pragma once
// The inspector attributes of the settings asset's fields and of its notification records, attached once at
// start-up (the asset's fields are listed in QBConfig.h).
namespace fennick {

class QBConfigFieldAttributes {
 public:
  // Attaches them; the static initialiser of this class's source calls it.
  static bool Attach();
};

}  // namespace fennick
