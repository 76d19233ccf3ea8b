#pragma once
// Application facts and services: build flags, identifier, version, quitting, URL opening, screen size.
// The run's facts (developer build, quit request, opened URLs, device id) live in the current Runtime, so a
// session starts without the last one's; the debug-build override, the language override and the screen
// size configure the process.
#include <string>
#include <vector>

namespace engine {

class Application {
 public:
  // Never true: there is no editor.
  static bool isEditor() { return false; }
  // A developer build (`--dev`): test-build logs and tools.
  static bool isDevelopmentBuild();
  static void SetDevelopmentBuild(bool value);
  // True in builds compiled without NDEBUG (the debug build type).
  static bool isDebugBuild();
  static void SetDebugBuildOverride(int value);  // -1 follows the build type, 0 false, 1 true (tests)
  static bool isPlaying() { return true; }

  static const std::string& identifier();
  static const std::string& version();
  static std::string platform() { return "Desktop"; }

  // Asks the main loop to stop after the current frame.
  static void Quit();
  static bool QuitRequested();
  static void ClearQuitRequest();

  // URLs are not opened here: they are logged and recorded.
  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& OpenedUrls();

  // Device language as a code like "en", "fr-FR" (SDL preferred locales, else LANG).
  static std::string SystemLanguageCode();
  static void SetSystemLanguageOverride(const std::string& code);  // "" clears (tests)

  // Unique id of this device (stored once in the data directory by the app).
  static const std::string& deviceUniqueIdentifier();
  static void SetDeviceUniqueIdentifier(const std::string& id);
};

class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
  static float dpi() { return 160.0f; }
};

}  // namespace engine
