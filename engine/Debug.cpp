/*
 * Sends each log message to stderr, unless that is turned off, and to the registered sinks. The
 * three level methods lead to Write, which builds one entry, copies the shared settings under the
 * mutex and delivers outside it. The other public methods read or change those settings under the
 * same mutex.
 */
#include "engine/Debug.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace engine {
namespace {

struct SinkEntry {
  int id;
  Debug::Sink sink;
};

struct LogState {
  std::mutex mutex;
  std::vector<SinkEntry> sinks;
  int nextId = 1;
  bool console = true;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "Warning: ";
    case LogLevel::Error: return "Error: ";
  }
  return "";
}

}  // namespace

void Debug::Log(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Debug::LogWarning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }
void Debug::LogError(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }

void Debug::Write(LogLevel level, std::string_view message, const Object* context) {
  // The entry owns its text and the context's name, so a copy kept by a sink depends on neither
  // the caller's buffer nor the object.
  LogEntry entry{level, std::string(message), context ? context->name : std::string()};
  std::vector<SinkEntry> sinks;
  bool console;
  {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Copied so that the lock is released before a sink runs; a sink can then call back into Debug
    // without deadlocking on this mutex.
    sinks = s.sinks;
    console = s.console;
  }
  if (console) {
    if (entry.context.empty())
      std::fprintf(stderr, "%s%s\n", Prefix(level), entry.message.c_str());
    else
      std::fprintf(stderr, "%s%s (%s)\n", Prefix(level), entry.message.c_str(), entry.context.c_str());
  }
  for (const SinkEntry& s : sinks) s.sink(entry);
}

int Debug::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Ids count up and are not handed out again, so an old id does not remove a newer sink.
  int id = s.nextId++;
  s.sinks.push_back({id, std::move(sink)});
  return id;
}

void Debug::RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Debug::SetConsoleEnabled(bool enabled) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.console = enabled;
}

bool Debug::ConsoleEnabled() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.console;
}

}  // namespace engine
