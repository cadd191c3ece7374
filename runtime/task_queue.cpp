#include "runtime/task_queue.h"

#include <utility>

namespace bc {

void TaskQueue::post(std::function<void()> task, Owner owner) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back({std::move(task), std::move(owner)});
  }
  changed_.notify_all();
}

void TaskQueue::beginWork() {
  std::lock_guard lock(mutex_);
  ++inFlight_;
}

void TaskQueue::finishWork(std::function<void()> completion, Owner owner) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back({std::move(completion), std::move(owner)});
    if (inFlight_ > 0) --inFlight_;
  }
  changed_.notify_all();
}

std::size_t TaskQueue::runPending() {
  std::deque<Task> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(tasks_);
  }
  std::size_t ran = 0;
  for (auto& t : batch) {
    if (!ownerAlive(t.owner) || !t.fn) continue;
    t.fn();
    ++ran;
  }
  return ran;
}

bool TaskQueue::waitIdle(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    runPending();
    std::unique_lock lock(mutex_);
    if (inFlight_ == 0 && tasks_.empty()) return true;
    if (!changed_.wait_until(lock, deadline, [&] { return !tasks_.empty() || inFlight_ == 0; })) return false;
  }
}

std::size_t TaskQueue::inFlight() const {
  std::lock_guard lock(mutex_);
  return inFlight_;
}

}  // namespace bc
