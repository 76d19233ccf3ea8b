#pragma once
// Logging with levels and an optional context object. Messages are written as they stand (the system's
// bracketed tags included); sinks let tests and tools capture every entry.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string message;
  std::string context;  // name of the context object, empty when none
};

class Debug {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Log(std::string_view message, const Object* context = nullptr);
  static void LogWarning(std::string_view message, const Object* context = nullptr);
  static void LogError(std::string_view message, const Object* context = nullptr);
  static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

  // Adds a sink that receives every entry; returns its id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Writing to stderr is on by default; tests and benchmarks may turn it off.
  static void SetConsoleEnabled(bool enabled);
  static bool ConsoleEnabled();
};

}  // namespace engine
