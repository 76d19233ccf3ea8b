/*
 * Provides the storage of the static map, which starts empty.
 */
#include "fennick/Editor/QBEditorUtils.h"

namespace fennick {

std::map<std::string, std::string> QBEditorUtils::debugWindowCustomDatas;

}  // namespace fennick
