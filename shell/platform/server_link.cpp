/*
 * Builds content-server addresses, hands the request to the web client and routes the outcome to a
 * callback or to the log; it also gates outgoing addresses before they reach the browser. A
 * fetched document comes back only through `onDocument`, so a caller must be ready to hear
 * nothing. openServerLink takes its decision from isWebLink, which needs both the scheme and the
 * link handler to agree.
 */
#include "shell/platform/server_link.h"

#include <cmath>
#include <string>

#include "runtime/log.h"
#include "runtime/loop/loop.h"
#include "runtime/web/web_client.h"
#include "services/link_handler/link_handler.h"
#include "shell/game_shell.h"

namespace bc {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

void fetchServerDocument(GameShell& shell, const std::string& path, std::string_view what,
                         std::function<void(const web::XmlDocument&)> onDocument, Owner owner) {
  const ShellContext& context = shell.context();
  if (context.web == nullptr || context.settings.contentBaseUrl.empty()) {
    log::info(std::string(what) + ": no content server");
    return;
  }
  // llround makes the clock reading a whole number, so a reading of 1234.6 ends the address in
  // "?1235".
  const std::string url =
      context.settings.contentBaseUrl + path + "?" + std::to_string(std::llround(context.loop->now()));
  web::XmlHandlers handlers;
  handlers.onComplete = [onDocument = std::move(onDocument)](web::XmlDocument document) { onDocument(document); };
  handlers.onFailure = [w = std::string(what)](const std::string& message) { log::info(w + ": " + message); };
  context.web->fetchXml(url, std::move(handlers), std::move(owner));
}

bool isWebLink(std::string_view url) {
  return (startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://")) && services::isOpenableLink(url);
}

void openServerLink(GameShell& shell, std::string_view url, std::string_view what) {
  if (url.empty()) {
    log::info(std::string(what) + ": no address to open");
    return;
  }
  if (!isWebLink(url)) {
    log::warn(std::string(what) + ": \"" + std::string(url) + "\" is not a web address; not opened");
    return;
  }
  shell.openInBrowser(url);
}

}  // namespace bc
