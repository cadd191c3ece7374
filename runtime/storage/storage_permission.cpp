/*
 * Turns each permission request into a task posted on the loop, so a handler does not run inside
 * the call that asked. A fixed setting posts its result at once. With Ask, the handler and its
 * owner wait in pending_ until answer() empties the list through the same deliver().
 */
#include "runtime/storage/storage_permission.h"

#include <algorithm>
#include <utility>

#include "runtime/log.h"

namespace bc::storage {

std::optional<PermissionAnswer> parsePermissionAnswer(std::string_view text) {
  if (text == "granted") return PermissionAnswer::Granted;
  if (text == "denied") return PermissionAnswer::Denied;
  if (text == "ask") return PermissionAnswer::Ask;
  return std::nullopt;
}

StoragePermission::StoragePermission(TaskQueue& loop, StoragePermissionOptions options)
    : loop_(loop), options_(options) {}

void StoragePermission::deliver(ResultHandler onResult, Owner owner, bool granted) {
  if (!onResult) return;
  // The owner travels with the task, so the queue skips the handler if the owner ends before the
  // task runs.
  loop_.post([handler = std::move(onResult), granted] { handler(granted ? kPermissionGranted : kPermissionDenied); },
             std::move(owner));
}

void StoragePermission::request(ResultHandler onResult, Owner owner) {
  switch (options_.answer) {
    case PermissionAnswer::Granted: deliver(std::move(onResult), std::move(owner), true); return;
    case PermissionAnswer::Denied: deliver(std::move(onResult), std::move(owner), false); return;
    case PermissionAnswer::Ask:
      log::info("storage: permission requested; waiting for an answer");
      pending_.push_back({std::move(onResult), std::move(owner)});
      return;
  }
}

std::size_t StoragePermission::answer(bool granted) {
  // Swapping the list out leaves pending_ empty at once: each request is answered a single time,
  // and a second call returns 0.
  std::vector<Pending> batch;
  batch.swap(pending_);
  std::size_t answered = 0;
  for (auto& p : batch) {
    if (!ownerAlive(p.owner)) continue;
    deliver(std::move(p.onResult), std::move(p.owner), granted);
    ++answered;
  }
  return answered;
}

std::size_t StoragePermission::pending() const {
  return static_cast<std::size_t>(
      std::count_if(pending_.begin(), pending_.end(), [](const Pending& p) { return ownerAlive(p.owner); }));
}

}  // namespace bc::storage
