// Translation tables: a JSON object of key to text.
#include <string>

#include "fennick/I18n/I18nResourcesManager.h"
#include "fennick/QBManager.h"  // BaseManager.h holds a Ref<QBManager> that clang instantiates here
#include "fuzz/FuzzTarget.h"

void fuzz::FuzzOne(std::span<const std::uint8_t> data) {
  fennick::I18nResourcesManager::ParseTable(std::string(AsText(data)), "I18n/Fuzz");
}
