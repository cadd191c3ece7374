// One background thread for slow file work (moves, deletes), so the loop never waits on a disk.
// Jobs run one at a time in the order given; each hands its outcome back to the loop through the
// TaskQueue, where it runs unless its owner has ended.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "runtime/lifetime.h"
#include "runtime/result.h"
#include "runtime/task_queue.h"

namespace bc::storage {

class FileWorker {
 public:
  using Job = std::function<Status()>;
  using Completion = std::function<void(const Status&)>;

  // The loop must outlive the worker.
  explicit FileWorker(TaskQueue& loop);
  // Finishes the jobs already given (a half-done move is worse than a short wait), then stops.
  ~FileWorker();
  FileWorker(const FileWorker&) = delete;
  FileWorker& operator=(const FileWorker&) = delete;

  // Runs `job` on the worker thread; `done` then runs on the loop thread with its status.
  // Call from the loop thread.
  void submit(Job job, Completion done, Owner owner = {});

 private:
  struct Item {
    Job job;
    Completion done;
    Owner owner;
    WorkTicket ticket;
  };
  void run();

  TaskQueue& loop_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Item> items_;
  bool stopping_ = false;
  std::thread thread_;  // started with the first job
};

}  // namespace bc::storage
