#include "runtime/package/package_loader.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/log.h"
#include "runtime/package/package_cache.h"
#include "runtime/storage/atomic_file.h"

namespace bc {

namespace {
constexpr std::size_t kMaxPackageBytes = std::size_t{256} << 20;  // far above any package

// One load waiting for, or running on, the shared load thread.
struct PackageLoadJob {
  const PackageLoader* loader = nullptr;
  WorkTicket ticket;
  std::function<void()> run;
};

// The one thread every loader's loads run on, started with the first load and kept until the
// process ends. Loads run one at a time in the order they were given.
class PackageLoadThread {
 public:
  // Never destroyed: a loader ending while the process exits (one owned by something static)
  // still finds it. Between loads the thread waits, and it ends with the process.
  static PackageLoadThread& shared() {
    static PackageLoadThread* const thread = new PackageLoadThread();
    return *thread;
  }

  void submit(PackageLoadJob job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
      if (!thread_.joinable()) thread_ = std::thread([this] { work(); });
    }
    wake_.notify_all();
  }

  // Takes the loader's loads that have not started out of the line; with `waitRunning`, also
  // waits while one of its loads runs. The caller finishes the tickets of what it got back.
  std::vector<PackageLoadJob> withdraw(const PackageLoader* loader, bool waitRunning) {
    std::vector<PackageLoadJob> taken;
    std::unique_lock lock(mutex_);
    for (auto it = jobs_.begin(); it != jobs_.end();) {
      if (it->loader == loader) {
        taken.push_back(std::move(*it));
        it = jobs_.erase(it);
      } else {
        ++it;
      }
    }
    if (waitRunning) idle_.wait(lock, [&] { return running_ != loader; });
    return taken;
  }

 private:
  PackageLoadThread() = default;

  void work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return !jobs_.empty(); });
      PackageLoadJob job = std::move(jobs_.front());
      jobs_.pop_front();
      running_ = job.loader;
      lock.unlock();
      job.run();
      job.run = nullptr;  // what the load held is freed before its loader may end
      lock.lock();
      running_ = nullptr;
      idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;  // a load was given
  std::condition_variable idle_;  // a load has ended
  std::deque<PackageLoadJob> jobs_;
  const PackageLoader* running_ = nullptr;
  std::thread thread_;
};

}  // namespace

PackageLoaderOptions DefaultPackageLoaderOptions() { return PackageLoaderOptions{}; }

PackageLoader::PackageLoader(ClassDomain& domain, TaskQueue& queue, PackageLoaderOptions options)
    : domain_(domain), queue_(queue), options_(options) {
  if (options_.chunkBytes == 0) options_.chunkBytes = DefaultPackageLoaderOptions().chunkBytes;
}

PackageLoader::~PackageLoader() {
  // A load not yet begun never runs; one running is waited for, as it reads this loader's members.
  for (auto& job : PackageLoadThread::shared().withdraw(this, true)) queue_.finishWork(job.ticket, {});
  // lifetime_ ends with the loader: events still queued are dropped.
}

bool PackageLoader::addListener(LoadEventType type, std::string key, std::function<void(LoadEvent&)> fn) {
  return listeners_.add(type, std::move(key), std::move(fn));
}

bool PackageLoader::removeListener(LoadEventType type, std::string_view key) { return listeners_.remove(type, key); }

void PackageLoader::send(LoadEvent& e) { listeners_.call(e.type, e); }

void PackageLoader::start(std::function<void(std::uint64_t, const WorkTicket&)> work) {
  PackageLoadThread& thread = PackageLoadThread::shared();
  // An earlier load of this loader still waiting for the thread is abandoned before it begins; one
  // already running goes on, and its events are dropped.
  for (auto& job : thread.withdraw(this, false)) queue_.finishWork(job.ticket, {});
  std::uint64_t generation = ++generation_;
  busy_ = true;
  WorkTicket ticket = queue_.beginWork(WorkKind::Local);
  thread.submit({this, ticket, [work = std::move(work), generation, ticket] { work(generation, ticket); }});
}

void PackageLoader::load(const std::filesystem::path& path) {
  std::string name = path.stem().string();
  const ClassRegistry& classes = domain_.classes();
  Owner owner = lifetime_.owner();
  std::size_t chunk = options_.chunkBytes;
  start([this, path, name, &classes, owner, chunk](std::uint64_t gen, const WorkTicket& ticket) {
    auto progress = [&, ticket](std::size_t done, std::size_t total) {
      queue_.post(ticket, [this, gen, done, total] {
        if (gen != generation_) return;
        LoadEvent e;
        e.type = LoadEventType::Progress;
        e.bytesLoaded = done;
        e.bytesTotal = total;
        send(e);
      }, owner);
    };
    // Anything but a regular file (a FIFO, a device, a link) is refused at once rather than waited on.
    auto read = storage::readWholeFile(path, kMaxPackageBytes, progress, chunk);
    if (!read.ok()) {
      Result<std::shared_ptr<const Package>> r = fail("package '" + name + "': " + read.error());
      queue_.finishWork(ticket, [this, gen, r = std::move(r)]() mutable { finish(gen, std::move(r)); }, owner);
      return;
    }
    const Bytes& data = read.value();
    if (data.empty()) progress(0, 0);
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    // A file read before is not read anew when it holds the same bytes (a level entered again).
    auto parsed = parsePackageKept(bytes, name, classes);
    queue_.finishWork(ticket, [this, gen, r = std::move(parsed)]() mutable { finish(gen, std::move(r)); }, owner);
  });
}

void PackageLoader::loadFromBytes(std::string name, Bytes bytes) {
  const ClassRegistry& classes = domain_.classes();
  Owner owner = lifetime_.owner();
  auto data = std::make_shared<Bytes>(std::move(bytes));
  start([this, name = std::move(name), data, &classes, owner](std::uint64_t gen, const WorkTicket& ticket) {
    std::size_t total = data->size();
    queue_.post(ticket, [this, gen, total] {
      if (gen != generation_) return;
      LoadEvent e;
      e.type = LoadEventType::Progress;
      e.bytesLoaded = total;
      e.bytesTotal = total;
      send(e);
    }, owner);
    std::string_view text(reinterpret_cast<const char*>(data->data()), data->size());
    auto parsed = parsePackage(text, name, classes);
    queue_.finishWork(ticket, [this, gen, r = std::move(parsed)]() mutable { finish(gen, std::move(r)); }, owner);
  });
}

void PackageLoader::finish(std::uint64_t generation, Result<std::shared_ptr<const Package>> parsed) {
  if (generation != generation_) return;  // an abandoned load
  busy_ = false;
  LoadEvent e;
  if (parsed) {
    auto pkg = parsed.value();
    // Defining and making the root happen on the loop thread: the domain is the loop's.
    Status defined = domain_.define(pkg);
    if (defined) {
      auto root = domain_.makeRoot(*pkg);
      if (root) {
        root.value()->runFirstFrame();
        e.type = LoadEventType::Complete;
        e.package = pkg;
        e.root = root.value();
        e.bytesLoaded = e.bytesTotal = 0;
        send(e);
        return;
      }
      e.error = root.error();
    } else {
      e.error = defined.error();
    }
  } else {
    e.error = parsed.error();
  }
  log::error(e.error);
  e.type = LoadEventType::Failed;
  send(e);
}

}  // namespace bc
