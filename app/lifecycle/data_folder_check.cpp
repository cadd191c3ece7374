/*
 * Resolves the save folder to a normalized path, creates it when missing and tries it out by
 * creating, writing and deleting a small probe file. The first failing step ends the check with
 * its reason. The result then words itself as one terminal line or as wrapped panel text, both
 * empty when the check passed.
 */
#include "app/lifecycle/data_folder_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace bc::app {

namespace {

constexpr const char* kOutcome = "The game plays on, but nothing will be saved.";

DataFolderCheck problem(const std::filesystem::path& folder, std::string why) {
  return {false, folder.string(), std::move(why)};
}

std::string errnoText(int error) { return std::strerror(error); }

// Words of `text` in lines of at most `width` characters; a longer word breaks after a "/".
std::vector<std::string> wrap(const std::string& text, std::size_t width) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    while (word.size() > width) {
      // Searching back from width - 1 keeps the slash inside the piece: at width 10,
      // `/home/player/x` splits into `/home/` and `player/x`. Without a slash after the first
      // character, the cut falls at exactly `width`.
      std::size_t cut = word.rfind('/', width - 1);
      cut = cut == std::string::npos || cut == 0 ? width : cut + 1;
      words.push_back(word.substr(0, cut));
      word.erase(0, cut);
    }
    if (!word.empty()) words.push_back(word);
    start = end + 1;
  }
  std::vector<std::string> lines;
  for (const std::string& w : words) {
    // A line ending in "/" counts as a broken path, so the next piece joins it without a space,
    // and only if it fits.
    if (!lines.empty() && lines.back().size() + 1 + w.size() <= width && lines.back().back() != '/')
      lines.back() += " " + w;
    else if (!lines.empty() && lines.back().back() == '/' && lines.back().size() + w.size() <= width)
      lines.back() += w;
    else
      lines.push_back(w);
  }
  return lines;
}

}  // namespace

std::string DataFolderCheck::message() const {
  if (ok) return {};
  return "cannot save: the data folder " + folder + " " + problem + "; the game plays on, but nothing will be saved";
}

std::string DataFolderCheck::panelText(std::size_t width) const {
  if (ok) return {};
  std::string out;
  for (const std::string& line : wrap("Cannot save: the data folder " + folder + " " + problem + ". " + kOutcome, width))
    out += (out.empty() ? "" : "\n") + line;
  return out;
}

DataFolderCheck checkDataFolder(const std::filesystem::path& given) {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::absolute(given, ec);
  if (ec) folder = given;
  folder = folder.lexically_normal();
  // A trailing slash leaves an empty file name: `/a/b/` becomes `/a/b`.
  if (!folder.empty() && !folder.has_filename()) folder = folder.parent_path();
  std::filesystem::create_directories(folder, ec);
  // Tested before `ec`, because create_directories can also fail on an existing file and this
  // reason is the clearer one.
  if (std::filesystem::exists(folder) && !std::filesystem::is_directory(folder))
    return problem(folder, "is not a folder");
  if (ec) return problem(folder, "cannot be made (" + ec.message() + ")");
  const std::filesystem::path probe = folder / (".write-check-" + std::to_string(::getpid()));
  // O_EXCL makes the open fail rather than reuse an existing file; the process id in the name
  // keeps two running games apart.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return problem(folder, "cannot be written (" + errnoText(errno) + ")");
  const bool written = ::write(fd, "ok", 2) == 2;
  // Saved now, since close and unlink may overwrite errno.
  const int writeError = errno;
  ::close(fd);
  ::unlink(probe.c_str());
  if (!written) return problem(folder, "cannot be written (" + errnoText(writeError) + ")");
  DataFolderCheck good;
  good.folder = folder.string();
  return good;
}

}  // namespace bc::app
