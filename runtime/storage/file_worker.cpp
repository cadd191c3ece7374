/*
 * Queues jobs for a single thread started on demand and posts their outcomes to the loop. `mutex_`
 * guards the queue and the stop flag, and `run` empties the queue before it obeys the flag.
 */
#include "runtime/storage/file_worker.h"

#include <utility>

namespace bc::storage {

FileWorker::FileWorker(TaskQueue& loop) : loop_(loop) {}

FileWorker::~FileWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // Joined with the mutex released, since `run` needs it to finish the queue.
  if (thread_.joinable()) thread_.join();
}

void FileWorker::submit(Job job, Completion done, Owner owner) {
  WorkTicket ticket = loop_.beginWork(WorkKind::Local);
  {
    std::lock_guard lock(mutex_);
    items_.push_back({std::move(job), std::move(done), std::move(owner), ticket});
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_all();
}

void FileWorker::run() {
  for (;;) {
    Item item;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !items_.empty(); });
      if (items_.empty()) return;  // stopping, and nothing left
      item = std::move(items_.front());
      items_.pop_front();
    }
    // Runs unlocked, so `submit` does not wait for a disk.
    Status status = item.job ? item.job() : Status::success();
    loop_.finishWork(
        item.ticket, [done = std::move(item.done), status = std::move(status)] {
          if (done) done(status);
        },
        std::move(item.owner));
  }
}

}  // namespace bc::storage
