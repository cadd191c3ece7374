/*
 * Filters messages by level and hands them to the installed sink, or to standard error without
 * one. Level and sink share one state, and a mutex covers each use of it, output included.
 */
#include "runtime/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace bc::log {
namespace {

// Unset or unrecognised values give Info; the match is case-sensitive.
Level initialLevel() {
  const char* env = std::getenv("BC_LOG");
  if (!env) return Level::Info;
  if (!std::strcmp(env, "debug")) return Level::Debug;
  if (!std::strcmp(env, "warn")) return Level::Warn;
  if (!std::strcmp(env, "error")) return Level::Error;
  return Level::Info;
}

struct State {
  std::mutex mutex;
  Level level = initialLevel();
  Sink sink;
};

State& state() {
  static State s;
  return s;
}

const char* levelName(Level l) {
  switch (l) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warn: return "warn";
    case Level::Error: return "error";
  }
  return "?";
}

}  // namespace

void write(Level level, std::string_view message) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (level < s.level) return;
  if (s.sink) {
    // Runs with the mutex held, so a sink must not call back into the log.
    s.sink(level, message);
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(message.size()), message.data());
}

void setLevel(Level level) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.level = level;
}

ScopedSink::ScopedSink(Sink sink) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  previous_ = std::move(s.sink);
  s.sink = std::move(sink);
}

ScopedSink::~ScopedSink() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Nested guards must end in reverse order of creation, or an older sink comes back.
  s.sink = std::move(previous_);
}

}  // namespace bc::log
