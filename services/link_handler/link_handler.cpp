/*
 * Hands an address to the desktop's xdg-open. The constructor searches the path once and keeps
 * what it found; each open checks the address first, then either prints it as a notice, when no
 * opener was found, or starts the opener through two forks. A true result means the address was
 * printed or the opener's process was created, not that a page was shown.
 */
#include "services/link_handler/link_handler.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "runtime/log.h"

namespace bc::services {

namespace {

bool hasSchemeNoCase(std::string_view url, std::string_view scheme) {
  if (url.size() <= scheme.size()) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  }
  return true;
}

// The first directory holding an executable xdg-open wins, so the order of the path matters. Empty
// entries are skipped, not read as the current directory.
std::string findOpener(const std::string& searchPath) {
  std::stringstream dirs(searchPath);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    std::string candidate = dir + "/xdg-open";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

}  // namespace

bool isOpenableLink(std::string_view url) {
  for (unsigned char c : url) {
    // Bytes from 0x80 up pass, so raw UTF-8 in an address is accepted.
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return hasSchemeNoCase(url, "http://") || hasSchemeNoCase(url, "https://") || hasSchemeNoCase(url, "mailto:");
}

DesktopLinkHandler::DesktopLinkHandler(std::string searchPath, PlayerNotices notices)
    : opener_(findOpener(searchPath)), notices_(std::move(notices)) {}

std::string DesktopLinkHandler::defaultSearchPath() {
  const char* p = std::getenv("PATH");
  return p ? p : "/usr/local/bin:/usr/bin:/bin";
}

bool DesktopLinkHandler::open(const std::string& url, const std::string& /*target*/) {
  if (!isOpenableLink(url)) {
    log::warn("link handler: refused to open \"" + url + "\" (only http, https and mailto)");
    return false;
  }
  if (opener_.empty()) {
    notices_("Open: " + url);
    log::info("link handler: no xdg-open; address printed");
    return true;
  }
  // The opener is started in a grandchild, so it never lingers as a child of the game and the game
  // does not wait for the browser. Between fork and exec only async-signal-safe calls are made.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t child = ::fork();
  if (child < 0) {
    log::warn("link handler: cannot start xdg-open");
    return false;
  }
  if (child == 0) {
    pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::execv(opener_.c_str(), const_cast<char* const*>(argv));
      ::_exit(127);
    }
    ::_exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  // A signal can interrupt the wait, which is then repeated. The wait is short, as the child exits
  // right after its own fork.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The child's exit code reports only the second fork: 0 when the grandchild exists, 1 when it
  // could not be made.
  bool started = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!started) log::warn("link handler: cannot start xdg-open");
  return started;
}

}  // namespace bc::services
