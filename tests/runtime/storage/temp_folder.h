// A fresh folder per test, removed afterwards, and small helpers over it.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/value.h"

namespace bc::storage::testing {

class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running at once apart, and the counter keeps folders
    // within one process apart: the third folder of process 812 is bc-storage-812-2.
    path_ = std::filesystem::temp_directory_path() /
            ("bc-storage-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a run that was stopped early may have left a folder of this name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // With an error code, a failed removal does not throw; an exception leaving a destructor would
    // end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would hold the same path, and whichever was destroyed first would delete the other's
  // folder.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // Names in the folder, sorted.
  std::vector<std::string> names() const { return namesIn(path_); }

  static std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    // A folder that can't be opened gives an empty list.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  std::filesystem::path path_;
};

inline void writeRaw(const std::filesystem::path& p, const Bytes& bytes) {
  // Rewrites an existing file in place, keeping its inode; the stream closes on return.
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes readRaw(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  // A missing file reads as empty bytes, just like an empty one.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A record with one integer key, enough to tell records apart.
inline RecordPtr recordWith(const std::string& key, std::int32_t v) {
  auto r = makeRecord();
  r->set(key, Value(v));
  return r;
}

}  // namespace bc::storage::testing
