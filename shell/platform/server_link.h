// The documents of the content server and the addresses they carry. A document is fetched at
// `contentBaseUrl` + its path + "?" + the milliseconds since start (so no cache answers); a failed
// request or a document that does not parse is logged and reaches nobody. Addresses taken from
// server documents (the news page's recommended games, the promotion's links) open only when they
// are web addresses: http or https, through the shell's browser link. Anything else (mailto, file,
// a custom scheme, blanks) is refused and logged.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "runtime/lifetime.h"

namespace bc {

class GameShell;

namespace web {
class XmlDocument;
}

// Nothing is asked (logged) without a web client or a content server; `what` names it in the log.
void fetchServerDocument(GameShell& shell, const std::string& path, std::string_view what,
                         std::function<void(const web::XmlDocument&)> onDocument, Owner owner);

bool isWebLink(std::string_view url);
// Opens `url` when it is a web link; `what` names it in the log. An empty address opens nothing.
void openServerLink(GameShell& shell, std::string_view url, std::string_view what);

}  // namespace bc
