#include "runtime/task_queue.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace bc {

void TaskQueue::post(std::function<void()> task, Owner owner) { post(WorkTicket{}, std::move(task), std::move(owner)); }

WorkTicket TaskQueue::beginWork(WorkKind kind) {
  std::lock_guard lock(mutex_);
  WorkTicket ticket{nextTicket_++, kind};
  ++inFlight_;
  if (kind == WorkKind::Local) openLocal_.insert(ticket.id);
  return ticket;
}

void TaskQueue::post(const WorkTicket& work, std::function<void()> task, Owner owner) {
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back({std::move(task), std::move(owner), work.id, work.id != 0 && work.kind == WorkKind::Local});
    // Settling waits only for work to finish: a step (a load's progress) wakes only `waitIdle`.
    wake = idleWaiters_ > 0;
  }
  if (wake) changed_.notify_all();
}

void TaskQueue::finishWork(const WorkTicket& work, std::function<void()> completion, Owner owner) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back({std::move(completion), std::move(owner), work.id, work.id != 0 && work.kind == WorkKind::Local});
    if (inFlight_ > 0) --inFlight_;
    openLocal_.erase(work.id);
  }
  changed_.notify_all();
}

void TaskQueue::setHoldLocalWork(bool hold) {
  std::lock_guard lock(mutex_);
  holdLocal_ = hold;
}

bool TaskQueue::holdsLocalWork() const {
  std::lock_guard lock(mutex_);
  return holdLocal_;
}

std::size_t TaskQueue::runTasks(std::vector<Task>& batch) {
  std::size_t ran = 0;
  for (auto& t : batch) {
    if (!ownerAlive(t.owner) || !t.fn) continue;
    t.fn();
    ++ran;
  }
  return ran;
}

std::size_t TaskQueue::runPending() {
  // Called at least once a frame, mostly with nothing to run: the batch is a vector, which
  // allocates only when something is moved into it, and the queue keeps its own storage.
  std::vector<Task> batch;
  {
    std::lock_guard lock(mutex_);
    if (!holdLocal_) {
      batch.reserve(tasks_.size());
      std::move(tasks_.begin(), tasks_.end(), std::back_inserter(batch));
      tasks_.clear();
    } else if (std::any_of(tasks_.begin(), tasks_.end(), [](const Task& t) { return !t.local; })) {
      auto plain = std::stable_partition(tasks_.begin(), tasks_.end(), [](const Task& t) { return t.local; });
      std::move(plain, tasks_.end(), std::back_inserter(batch));
      tasks_.erase(plain, tasks_.end());
    }
  }
  return runTasks(batch);
}

bool TaskQueue::settleLocalWork(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  std::vector<Task> batch;
  bool settled = false;
  {
    std::unique_lock lock(mutex_);
    // Work begun from here on (by the tasks run below) belongs to the next settling.
    const std::uint64_t begunBefore = nextTicket_;
    settled = changed_.wait_until(lock, deadline, [&] {
      return openLocal_.empty() || *openLocal_.begin() >= begunBefore;
    });
    // The tasks of finished local work, in the order the work was begun; those of work still
    // running (after a timeout) stay for a later settling.
    const auto held = [&](const Task& t) { return !t.local || openLocal_.count(t.work) != 0; };
    if (!std::all_of(tasks_.begin(), tasks_.end(), held)) {
      auto finished = std::stable_partition(tasks_.begin(), tasks_.end(), held);
      std::move(finished, tasks_.end(), std::back_inserter(batch));
      tasks_.erase(finished, tasks_.end());
    }
  }
  std::stable_sort(batch.begin(), batch.end(), [](const Task& a, const Task& b) { return a.work < b.work; });
  runTasks(batch);
  return settled;
}

bool TaskQueue::waitIdle(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    runPending();
    if (holdsLocalWork()) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      settleLocalWork(std::max(left, std::chrono::milliseconds(0)));
    }
    std::unique_lock lock(mutex_);
    if (inFlight_ == 0 && tasks_.empty()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    ++idleWaiters_;
    const bool woken = changed_.wait_until(lock, deadline, [&] { return !tasks_.empty() || inFlight_ == 0; });
    --idleWaiters_;
    if (!woken) return false;
  }
}

std::size_t TaskQueue::inFlight() const {
  std::lock_guard lock(mutex_);
  return inFlight_;
}

}  // namespace bc
