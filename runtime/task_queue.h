// The one thread of the game: work finished in the background (file moves, package loads, web
// requests) is handed back through this queue and runs on the loop's thread, between frames.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

#include "runtime/lifetime.h"

namespace bc {

class TaskQueue {
 public:
  // Thread-safe. The task runs on the loop's thread at the next `runPending()`, unless its owner
  // has ended by then.
  void post(std::function<void()> task, Owner owner = {});

  // Background work in flight: a worker calls `beginWork()` before it starts and its completion
  // task is posted with `finishWork()` so that `waitIdle()` knows when everything has come back.
  void beginWork();
  void finishWork(std::function<void()> completion, Owner owner = {});

  // Runs every task posted so far (tasks posted while running wait for the next call).
  // Returns how many ran. Loop thread only.
  std::size_t runPending();

  // Blocks until no background work is in flight and no task is queued, running tasks as they
  // arrive; false if that did not happen within the timeout. Loop thread only.
  bool waitIdle(std::chrono::milliseconds timeout);

  std::size_t inFlight() const;

 private:
  struct Task {
    std::function<void()> fn;
    Owner owner;
  };
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Task> tasks_;
  std::size_t inFlight_ = 0;
};

}  // namespace bc
