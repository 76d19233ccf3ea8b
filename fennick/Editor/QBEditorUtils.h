#pragma once
// Editor-side data of the service package: custom rows for the debug window, authored in the editor.
// Nothing reads it while the game runs.
#include <map>
#include <string>

namespace fennick {

class QBEditorUtils {
 public:
  // Row label to value; empty until the editor fills it.
  static std::map<std::string, std::string> debugWindowCustomDatas;
};

}  // namespace fennick
