// A temporary folder served by nginx for one test suite: the fixture documents of tests/data/web
// plus whatever the suite writes into it before the server starts.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "tests/runtime/web/nginx_server.h"

namespace bc::testing {

// The constructor does all the work in a fixed order: clear the folder, copy the fixtures, run
// `fill`, start nginx. A failed start does not throw; running() is then false and error() has the
// reason.
class ServedFolder {
 public:
  explicit ServedFolder(const std::string& tag, const std::function<void(const std::filesystem::path&)>& fill = {}) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folders.
    base_ = fs::temp_directory_path() / ("bc-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(base_);
    fs::create_directories(root());
    fs::copy(fs::path(BC_TEST_DATA_DIR) / "web", root(), fs::copy_options::recursive);
    if (fill) fill(root());
    server_ = NginxServer::start(root(), base_ / "nginx", &error_);
  }
  ~ServedFolder() {
    // nginx has its configuration and log under base_, so it is stopped before the folder is
    // removed.
    server_.reset();
    std::filesystem::remove_all(base_);
  }

  std::filesystem::path root() const { return base_ / "root"; }
  bool running() const { return server_ != nullptr; }
  const std::string& error() const { return error_; }
  // Call only when running() is true, since server_ is dereferenced. `path` starts with a slash.
  std::string url(const std::string& path) const { return server_->baseUrl() + path; }

  static void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path base_;
  std::string error_;
  std::unique_ptr<NginxServer> server_;
};

}  // namespace bc::testing
