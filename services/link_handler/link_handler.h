// Opens an address outside the game: web pages and store pages in the system browser, mail links
// in the mail program. Only http, https and mailto addresses are opened; anything else is refused,
// so an address taken from a server document cannot start another program or reach local files.
#pragma once

#include <string>
#include <string_view>

#include "services/common/call_log.h"
#include "services/common/player_notices.h"

namespace bc::services {

// True for http:, https: and mailto: addresses without blanks or control characters.
bool isOpenableLink(std::string_view url);

class LinkHandler {
 public:
  virtual ~LinkHandler() = default;
  virtual bool isSupported() const = 0;
  // Opens `url` in a new window (`target` is "_blank" everywhere in the game). False when the
  // address was refused or could not be handed on.
  virtual bool open(const std::string& url, const std::string& target = "_blank") = 0;
};

// The desktop: the system's opener (xdg-open, found on the search path) gets the address as its
// one argument, started directly, never through a shell; without one the address is shown as a
// notice.
class DesktopLinkHandler : public LinkHandler {
 public:
  // `searchPath` is where the opener is looked for (default: $PATH).
  explicit DesktopLinkHandler(std::string searchPath = defaultSearchPath(), PlayerNotices notices = printNotices(stdout));
  bool isSupported() const override { return true; }
  bool open(const std::string& url, const std::string& target = "_blank") override;
  static std::string defaultSearchPath();

 private:
  std::string opener_;  // full path of xdg-open, "" when there is none
  PlayerNotices notices_;
};

class FakeLinkHandler : public LinkHandler {
 public:
  bool isSupported() const override { return supported; }
  bool open(const std::string& url, const std::string& target = "_blank") override {
    log.add("open", url, target);
    return supported && isOpenableLink(url);
  }
  bool supported = true;
  CallLog log;
};

class UnsupportedLinkHandler : public LinkHandler {
 public:
  bool isSupported() const override { return false; }
  bool open(const std::string&, const std::string& = "_blank") override { return false; }
};

}  // namespace bc::services
