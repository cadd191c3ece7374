// The one thread of the game: work finished in the background (file moves, package loads, web
// requests) is handed back through this queue and runs on the loop's thread, between frames.
//
// Background work is of two kinds. Local work (package loads, file moves) depends only on this
// machine; network work (web requests) waits on a server. On virtual time the loop holds local
// work's tasks back (`setHoldLocalWork`) and runs them at its next frame, after waiting in real
// time for every local work begun before it (`settleLocalWork`): a headless run then reaches the
// same state on the same virtual millisecond however busy the machine is. Network work is never
// held: its tasks run when they arrive (docs/runtime-clock.md).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <vector>

#include "runtime/lifetime.h"

namespace bc {

enum class WorkKind {
  Local,    // reads and writes of this machine's files: package loads, file moves
  Network,  // answered by a server: keeps real time
};

// One piece of background work, from `beginWork` to `finishWork`.
struct WorkTicket {
  std::uint64_t id = 0;  // 0: no work (a plain task)
  WorkKind kind = WorkKind::Local;
};

class TaskQueue {
 public:
  // Thread-safe. The task runs on the loop's thread at the next `runPending()`, unless its owner
  // has ended by then.
  void post(std::function<void()> task, Owner owner = {});

  // Background work in flight: a worker takes a ticket with `beginWork()` (on the loop thread,
  // before it starts), posts its steps (progress) with `post(ticket, ...)` and its completion
  // with `finishWork()`, so that `waitIdle()` and `settleLocalWork()` know when it has come back.
  WorkTicket beginWork(WorkKind kind);
  void post(const WorkTicket& work, std::function<void()> task, Owner owner = {});
  void finishWork(const WorkTicket& work, std::function<void()> completion, Owner owner = {});

  // Holds the tasks of local work back from `runPending` until `settleLocalWork` (virtual time).
  void setHoldLocalWork(bool hold);
  bool holdsLocalWork() const;

  // Runs every task posted so far (tasks posted while running wait for the next call), except
  // held local work. Returns how many ran. Loop thread only.
  std::size_t runPending();

  // Waits in real time until every local work begun so far has finished, then runs the tasks they
  // posted, work by work in the order the work was begun, each work's tasks in their order. False
  // when the timeout passed first; the work that had finished still runs. Loop thread only.
  bool settleLocalWork(std::chrono::milliseconds timeout);

  // Blocks until no background work is in flight and no task is queued, running tasks as they
  // arrive (held local work included); false if that did not happen within the timeout. Loop
  // thread only.
  bool waitIdle(std::chrono::milliseconds timeout);

  std::size_t inFlight() const;

 private:
  struct Task {
    std::function<void()> fn;
    Owner owner;
    std::uint64_t work = 0;  // the ticket of the work that posted it (0: none)
    bool local = false;
  };
  static std::size_t runTasks(std::vector<Task>& batch);

  mutable std::mutex mutex_;
  std::condition_variable changed_;  // work finished; or a task came while `waitIdle` waits
  std::size_t idleWaiters_ = 0;      // loop-thread calls of `waitIdle` waiting on `changed_`
  std::deque<Task> tasks_;
  std::set<std::uint64_t> openLocal_;  // local work begun and not finished
  std::size_t inFlight_ = 0;
  std::uint64_t nextTicket_ = 1;
  bool holdLocal_ = false;
};

}  // namespace bc
