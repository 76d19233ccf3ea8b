/*
 * Shortens compiler type names for the load reports and writes those reports only when the root's
 * configuration has the resource-loading bit set.
 */
#include "fennick/Abstracts/AResourcesManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "fennick/QBConfig.h"
#include "fennick/QBManager.h"

namespace fennick {

namespace detail {
std::string ShortTypeName(const char* mangled) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If it fails, the
  // mangled name is used instead.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // "engine::TextAsset" becomes "TextAsset"; a name without "::" stays whole.
  size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}
}  // namespace detail

void AResourcesManager::DebugLog(const std::string& message) {
  QBManager* root = QBManager::instance.Get();
  if (root && root->qbConfig && (root->qbConfig->activeLogs & QBLogCategories::FNResourceLoad))
    engine::Debug::Log("[Fennick - Ressource Loader] " + message);
}

}  // namespace fennick
