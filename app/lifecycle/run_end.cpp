/*
 * Ends a run by deactivating the application, then running the loop's tasks until no write is
 * pending, the caller cuts the wait short or the deadline passes. A separate stream buffer feeds
 * input line by line until a stop is requested.
 */
#include "app/lifecycle/run_end.h"

#include "runtime/display/stage.h"
#include "runtime/host/game_host.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"

namespace bc::app {

RunEnd endRun(Stage& stage, Loop& loop, GameHost& host, const std::function<bool()>& cutShort,
              std::chrono::milliseconds bound) {
  stage.application().lastDeactivate();
  const auto deadline = std::chrono::steady_clock::now() + bound;
  for (;;) {
    loop.tasks().runPending();
    // Checked before the other two exits, so writes that have finished count as saved even when
    // the time is up.
    if (!host.writesPending()) return RunEnd::Saved;
    if (cutShort && cutShort()) return RunEnd::CutShort;
    if (std::chrono::steady_clock::now() >= deadline) {
      log::warn("ending before the last save reached the disk (waited " + std::to_string(bound.count()) +
                " ms for a save file's move): the latest changes are lost, the previous save stays");
      return RunEnd::TimedOut;
    }
    // Runs completions as they come back; returns early once nothing is in flight.
    loop.tasks().waitIdle(std::chrono::milliseconds(20));
  }
}

int exitCode(RunEnd end) { return end == RunEnd::CutShort ? 1 : 0; }

StoppableInput::int_type StoppableInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (stop_ && stop_()) return traits_type::eof();
  if (!std::getline(source_, line_)) return traits_type::eof();
  if (!source_.eof()) line_ += '\n';
  // Asked again because getline may have blocked for long: a line that came in with the stop
  // request is dropped.
  if (stop_ && stop_()) return traits_type::eof();
  setg(line_.data(), line_.data(), line_.data() + line_.size());
  return line_.empty() ? traits_type::eof() : traits_type::to_int_type(*gptr());
}

}  // namespace bc::app
