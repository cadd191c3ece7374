// Addresses of web requests: which ones may be fetched, and the forms the game builds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bc::web {

// Only http and https addresses with a host are fetched; anything else (file:, ftp:, a bare path,
// text with blanks or control characters) is refused before a request is made.
bool isFetchableUrl(std::string_view url);

// The base address of a server joined to a path under it, with exactly one "/" between them.
std::string joinUrl(std::string_view base, std::string_view path);

// The content server's cache-defeating suffix: url + "?" + marker + milliseconds since start
// ("&" in place of "?" when the address already has a query).
std::string withTimeQuery(std::string_view url, std::int64_t msSinceStart, std::string_view marker = "");

// The address of a package's signature: ".sig" added to the path, before any query.
std::string signatureUrlOf(std::string_view packageUrl);

}  // namespace bc::web
