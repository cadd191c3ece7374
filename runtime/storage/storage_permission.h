// The storage permission: a request whose result ("granted" or "denied") arrives later as an event
// on the loop.
//
// On the desktop nobody is asked: the answer is a setting. With "granted" or "denied" every
// request is answered at the next turn of the loop. With "ask" a request stays pending until
// `answer()` is called, which is how the headless driver's `permission granted|denied` command
// (or a test) plays the player's choice.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/lifetime.h"
#include "runtime/task_queue.h"

namespace bc::storage {

enum class PermissionAnswer { Granted, Denied, Ask };

// The result texts the game receives.
inline constexpr std::string_view kPermissionGranted = "granted";
inline constexpr std::string_view kPermissionDenied = "denied";

// "granted", "denied", "ask"; anything else is nullopt.
std::optional<PermissionAnswer> parsePermissionAnswer(std::string_view text);

struct StoragePermissionOptions {
  PermissionAnswer answer = PermissionAnswer::Granted;  // how requests are answered on the desktop
};

inline StoragePermissionOptions DefaultStoragePermissionOptions() { return {}; }

class StoragePermission {
 public:
  // Receives "granted" or "denied".
  using ResultHandler = std::function<void(std::string_view status)>;

  // The loop must outlive this object.
  StoragePermission(TaskQueue& loop, StoragePermissionOptions options = DefaultStoragePermissionOptions());

  // Asks for the permission. The handler runs on the loop thread, never inside this call, and not
  // at all once `owner` has ended.
  void request(ResultHandler onResult, Owner owner = {});

  // Answers every pending request (the player's choice). Returns how many were answered; 0 when
  // nothing was pending (the answer is not kept for later requests).
  std::size_t answer(bool granted);

  // Requests waiting for `answer()` whose owners are still alive.
  std::size_t pending() const;

 private:
  struct Pending {
    ResultHandler onResult;
    Owner owner;
  };
  void deliver(ResultHandler onResult, Owner owner, bool granted);

  TaskQueue& loop_;
  StoragePermissionOptions options_;
  std::vector<Pending> pending_;
};

}  // namespace bc::storage
