// Loads one package asynchronously: the file is read on a worker thread, and progress, completion
// (with the root clip, whose first frame has run) or failure arrive as events on the loop thread
// through the TaskQueue. Every loader of the process shares one kept worker thread, which runs
// the loads one at a time in the order they were started: the memory one load frees is reused by
// the next instead of each load starting a thread (and a heap) of its own. The listeners stay
// registered across retries: calling `load` again after a failure reports to the same listeners.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/keyed_listeners.h"
#include "runtime/display/movie_clip.h"
#include "runtime/lifetime.h"
#include "runtime/package/class_domain.h"
#include "runtime/package/package.h"
#include "runtime/task_queue.h"
#include "runtime/value.h"

namespace bc {

enum class LoadEventType { Progress, Complete, Failed };

struct LoadEvent {
  LoadEventType type = LoadEventType::Progress;
  std::size_t bytesLoaded = 0;
  std::size_t bytesTotal = 0;
  std::shared_ptr<const Package> package;  // Complete
  MovieClipPtr root;                       // Complete: the root, first frame run, not on the tree
  std::string error;                       // Failed: why, naming the package
};

struct PackageLoaderOptions {
  std::size_t chunkBytes = 64 * 1024;  // a Progress event follows each chunk read
};
PackageLoaderOptions DefaultPackageLoaderOptions();

class PackageLoader {
 public:
  // `domain` and `queue` must outlive the loader. Destroying the loader withdraws its load if it
  // has not started yet, waits for it if it is running, and drops the events not yet delivered.
  PackageLoader(ClassDomain& domain, TaskQueue& queue, PackageLoaderOptions options = DefaultPackageLoaderOptions());
  ~PackageLoader();
  PackageLoader(const PackageLoader&) = delete;
  PackageLoader& operator=(const PackageLoader&) = delete;

  bool addListener(LoadEventType type, std::string key, std::function<void(LoadEvent&)> fn);
  bool removeListener(LoadEventType type, std::string_view key);

  // Starts loading the package file at `path`; its name is the file name without ".json". A load
  // still running is abandoned (its events are dropped; one still waiting for the worker is not run).
  void load(const std::filesystem::path& path);
  // Loads a package already in memory (a downloaded one whose signature was verified). Parsing
  // happens on the worker; events arrive on the loop as for a file.
  void loadFromBytes(std::string name, Bytes bytes);

  bool busy() const { return busy_; }

 private:
  void start(std::function<void(std::uint64_t generation, const WorkTicket& ticket)> work);
  void finish(std::uint64_t generation, Result<std::shared_ptr<const Package>> parsed);
  void send(LoadEvent& e);

  ClassDomain& domain_;
  TaskQueue& queue_;
  PackageLoaderOptions options_;
  KeyedListeners<LoadEventType, LoadEvent> listeners_;
  std::uint64_t generation_ = 0;
  bool busy_ = false;
  Lifetime lifetime_;
};

}  // namespace bc
