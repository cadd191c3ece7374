#include "runtime/package/package_loader.h"

#include <fstream>
#include <string>
#include <utility>

#include "runtime/log.h"

namespace bc {

PackageLoaderOptions DefaultPackageLoaderOptions() { return PackageLoaderOptions{}; }

PackageLoader::PackageLoader(ClassDomain& domain, TaskQueue& queue, PackageLoaderOptions options)
    : domain_(domain), queue_(queue), options_(options) {
  if (options_.chunkBytes == 0) options_.chunkBytes = DefaultPackageLoaderOptions().chunkBytes;
}

PackageLoader::~PackageLoader() {
  for (auto& t : workers_)
    if (t.joinable()) t.join();
  // lifetime_ ends with the loader: events still queued are dropped.
}

bool PackageLoader::addListener(LoadEventType type, std::string key, std::function<void(LoadEvent&)> fn) {
  return listeners_.add(type, std::move(key), std::move(fn));
}

bool PackageLoader::removeListener(LoadEventType type, std::string_view key) { return listeners_.remove(type, key); }

void PackageLoader::send(LoadEvent& e) { listeners_.call(e.type, e); }

void PackageLoader::start(std::function<void(std::uint64_t, const WorkTicket&)> work) {
  // Workers that have finished are joined here, so a retried load never piles threads up.
  for (auto& t : workers_)
    if (t.joinable()) t.join();
  workers_.clear();
  std::uint64_t generation = ++generation_;
  busy_ = true;
  WorkTicket ticket = queue_.beginWork(WorkKind::Local);
  workers_.emplace_back([work = std::move(work), generation, ticket] { work(generation, ticket); });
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
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (!in || ec) {
      Result<std::shared_ptr<const Package>> r = fail("package '" + name + "': cannot read " + path.string());
      queue_.finishWork(ticket, [this, gen, r = std::move(r)]() mutable { finish(gen, std::move(r)); }, owner);
      return;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    std::string buf(chunk, '\0');
    while (in) {
      in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
      auto got = static_cast<std::size_t>(in.gcount());
      if (got == 0) break;
      bytes.append(buf.data(), got);
      progress(bytes.size(), std::max<std::size_t>(static_cast<std::size_t>(size), bytes.size()));
    }
    if (bytes.empty()) progress(0, 0);
    auto parsed = parsePackage(bytes, name, classes);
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
