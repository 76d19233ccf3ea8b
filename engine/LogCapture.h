#pragma once
// Records every log entry written while it lives (for tests and tools).
#include <string_view>
#include <vector>

#include "engine/Debug.h"

namespace engine {

class LogCapture {
 public:
  explicit LogCapture(bool silenceConsole = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries; }
  // Number of entries whose message contains text (at the given level, or any level).
  int Count(std::string_view text) const;
  int Count(LogLevel level, std::string_view text) const;
  bool Contains(std::string_view text) const { return Count(text) > 0; }
  void Clear() { entries.clear(); }

 private:
  std::vector<LogEntry> entries;
  int sinkId = -1;
  bool consoleWas = true;
};

}  // namespace engine
