// How a run ends, in the window and headless alike (the window closed, a stop signal, the exit
// panel's quit): the game is deactivated one last time, as a phone application going to the
// background is, so it saves the attached level and the shell's records; then the writes still in
// flight (a save file's move) get a few seconds to finish.
#pragma once

#include <chrono>
#include <functional>
#include <istream>
#include <streambuf>
#include <string>

namespace bc {
class Stage;
class Loop;
class GameHost;
}  // namespace bc

namespace bc::app {

enum class RunEnd {
  Saved,     // everything reached the disk
  TimedOut,  // a write still ran when the wait ended (logged)
  CutShort,  // `cutShort` said to stop waiting
};

inline constexpr std::chrono::milliseconds kEndWait{5000};

// `cutShort` is asked while the writes are awaited (the window: was it closed again?).
RunEnd endRun(Stage& stage, Loop& loop, GameHost& host, const std::function<bool()>& cutShort = {},
              std::chrono::milliseconds bound = kEndWait);
// The exit code of an ended run: 0, unless it was cut short (1).
int exitCode(RunEnd end);

// The driver's commands, read line by line from `source`, that end (as at the end of the input)
// once `stop` says so: no command after a stop request runs.
class StoppableInput : public std::streambuf {
 public:
  StoppableInput(std::istream& source, std::function<bool()> stop) : source_(source), stop_(std::move(stop)) {}

 protected:
  int_type underflow() override;

 private:
  std::istream& source_;
  std::function<bool()> stop_;
  std::string line_;
};

}  // namespace bc::app
