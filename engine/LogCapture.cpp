/*
 * Collects log entries through a Debug sink from construction to destruction and counts those
 * containing a text; the destructor restores the earlier console setting.
 */
#include "engine/LogCapture.h"

namespace engine {

LogCapture::LogCapture(bool silenceConsole) {
  consoleWas = Debug::ConsoleEnabled();
  if (silenceConsole) Debug::SetConsoleEnabled(false);
  // The sink holds this, so the destructor must remove it before entries is gone.
  sinkId = Debug::AddSink([this](const LogEntry& e) { entries.push_back(e); });
}

LogCapture::~LogCapture() {
  Debug::RemoveSink(sinkId);
  Debug::SetConsoleEnabled(consoleWas);
}

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const LogEntry& e : entries)
    if (e.message.find(text) != std::string::npos) ++n;
  return n;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
  int n = 0;
  for (const LogEntry& e : entries)
    if (e.level == level && e.message.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
