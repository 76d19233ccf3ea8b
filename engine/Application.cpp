/*
 * Answers application and screen queries from two stores: Config, one static object for the whole
 * process, and S, the state held by the current Runtime. Setters write straight into one of them,
 * so a change is seen by the next query. The system language is worked out afresh on each call,
 * from the override, then SDL, then the environment.
 */
#include "engine/Application.h"

#include <cstdlib>

#include <SDL2/SDL.h>

#include "engine/Debug.h"
#include "engine/Runtime.h"

namespace engine {
namespace {
// What the process is configured with (tests and the window set these; they outlive sessions).
struct AppConfig {
  // Negative means no override.
  int debugOverride = -1;
  std::string languageOverride;
  int width = 624, height = 1344;
};
AppConfig& Config() {
  static AppConfig c;
  return c;
}
// What one run sets and gathers (kept in the current Runtime).
struct AppRun {
  bool dev = false;
  bool quit = false;
  std::vector<std::string> urls;
  std::string deviceId = "00000000-0000-0000-0000-000000000000";
};
AppRun& S() { return Runtime::State<AppRun>(); }
}  // namespace

bool Application::isDevelopmentBuild() { return S().dev; }
void Application::SetDevelopmentBuild(bool value) { S().dev = value; }
bool Application::isDebugBuild() {
  // Any override from 0 up decides the answer, and only 1 means true.
  if (Config().debugOverride >= 0) return Config().debugOverride == 1;
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}
void Application::SetDebugBuildOverride(int value) { Config().debugOverride = value; }

const std::string& Application::identifier() {
  static const std::string id = "com.quibrel.ovitronlab";
  return id;
}
const std::string& Application::version() {
  static const std::string v = OVITRON_VERSION;
  return v;
}

// Only raises a flag; it stays set until ClearQuitRequest or a new run's state.
void Application::Quit() { S().quit = true; }
bool Application::QuitRequested() { return S().quit; }
void Application::ClearQuitRequest() { S().quit = false; }

void Application::OpenURL(const std::string& url) {
  Debug::Log("Open URL: " + url);
  S().urls.push_back(url);
}
const std::vector<std::string>& Application::OpenedUrls() { return S().urls; }

std::string Application::SystemLanguageCode() {
  if (!Config().languageOverride.empty()) return Config().languageOverride;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string code;
    // SDL ends the list with an entry whose language is null, so an empty list is caught here;
    // country may be null as well.
    if (locales[0].language) {
      code = locales[0].language;
      if (locales[0].country) code += std::string("-") + locales[0].country;
    }
    // The strings belong to this single allocation, so code has to copy them before it is freed.
    SDL_free(locales);
    if (!code.empty()) return code;
  }
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // "C" and "POSIX" name no language, so the next variable is tried.
    if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") {
      std::string s(v);
      // Drops the encoding, then swaps the separator: "fr_FR.UTF-8" becomes "fr-FR". Without a
      // dot, find returns npos and the whole string stays.
      s = s.substr(0, s.find('.'));
      for (char& ch : s)
        if (ch == '_') ch = '-';
      return s;
    }
  }
  return "en";
}
void Application::SetSystemLanguageOverride(const std::string& code) { Config().languageOverride = code; }

const std::string& Application::deviceUniqueIdentifier() { return S().deviceId; }
void Application::SetDeviceUniqueIdentifier(const std::string& id) { S().deviceId = id; }

int Screen::width() { return Config().width; }
int Screen::height() { return Config().height; }
void Screen::SetSize(int width, int height) {
  Config().width = width;
  Config().height = height;
}

}  // namespace engine
