#pragma once
// Creates the manager root from the template "QBManager" before the first scene loads, unless one lives.

namespace fennick {

class QBBootstrapper {
 public:
  static void ExecuteQBManager();
};

}  // namespace fennick
