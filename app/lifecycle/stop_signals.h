// SIGINT and SIGTERM as the player's (or the system's) request to end the run.
//
// Made first thing in main(), before any other thread starts: it blocks both signals in the
// calling thread, so every thread started later inherits the block and only the watcher thread
// takes them. The first signal sets `requested()`, which the window loop and the headless driver
// look at between frames and between commands. With `interruptReads`, the watcher also interrupts
// the loop thread's blocking reads (the headless driver waiting for its next command on standard
// input) until `acknowledge()`. A further signal ends the process at once with exit code 1: the
// way out when the orderly end itself hangs.
#pragma once

#include <atomic>
#include <thread>

#include <pthread.h>

namespace bc::app {

class StopSignals {
 public:
  explicit StopSignals(bool interruptReads);
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  bool requested() const { return requested_.load(); }
  // The run has started to end: no more interrupted reads.
  void acknowledge();

 private:
  void watch();

  bool interruptReads_;
  pthread_t loopThread_;
  std::atomic<bool> requested_{false};
  std::atomic<bool> acknowledged_{false};
  std::atomic<bool> closing_{false};
  std::thread watcher_;
};

}  // namespace bc::app
