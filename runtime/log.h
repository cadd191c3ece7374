// The log: bad data is logged with its cause and the operation goes on with a safe value.
// Tests can capture what was logged.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace bc::log {

enum class Level { Debug, Info, Warn, Error };

void write(Level level, std::string_view message);
inline void debug(std::string_view m) { write(Level::Debug, m); }
inline void info(std::string_view m) { write(Level::Info, m); }
inline void warn(std::string_view m) { write(Level::Warn, m); }
inline void error(std::string_view m) { write(Level::Error, m); }

// Messages below this level are dropped (default Info; BC_LOG=debug|info|warn|error sets it).
void setLevel(Level level);

// Replaces the sink (default: standard error) until the returned guard goes away.
using Sink = std::function<void(Level, std::string_view)>;
class ScopedSink {
 public:
  explicit ScopedSink(Sink sink);
  ~ScopedSink();
  ScopedSink(const ScopedSink&) = delete;
  ScopedSink& operator=(const ScopedSink&) = delete;

 private:
  Sink previous_;
};

}  // namespace bc::log
