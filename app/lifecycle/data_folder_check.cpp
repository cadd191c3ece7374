#include "app/lifecycle/data_folder_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace bc::app {

namespace {

Error cannotSave(const std::filesystem::path& folder, const std::string& why) {
  return fail("cannot save: the data folder " + folder.string() + " " + why +
              "; the game plays on, but nothing will be saved");
}

}  // namespace

Status checkDataFolder(const std::filesystem::path& given) {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::absolute(given, ec);
  if (ec) folder = given;
  folder = folder.lexically_normal();
  if (!folder.empty() && !folder.has_filename()) folder = folder.parent_path();
  std::filesystem::create_directories(folder, ec);
  if (std::filesystem::exists(folder) && !std::filesystem::is_directory(folder))
    return cannotSave(folder, "is not a folder");
  if (ec) return cannotSave(folder, "cannot be made (" + ec.message() + ")");
  const std::filesystem::path probe = folder / (".write-check-" + std::to_string(::getpid()));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return cannotSave(folder, std::string("cannot be written (") + std::strerror(errno) + ")");
  const bool written = ::write(fd, "ok", 2) == 2;
  const int writeError = errno;
  ::close(fd);
  ::unlink(probe.c_str());
  if (!written) return cannotSave(folder, std::string("cannot be written (") + std::strerror(writeError) + ")");
  return {};
}

}  // namespace bc::app
