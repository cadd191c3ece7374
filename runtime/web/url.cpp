/*
 * Checks and assembles request addresses by plain text handling, without parsing them fully or
 * changing any escapes.
 */
#include "runtime/web/url.h"

#include <cctype>

namespace bc::web {

namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool isFetchableUrl(std::string_view url) {
  std::size_t rest;
  if (startsWithNoCase(url, "http://")) {
    rest = 7;
  } else if (startsWithNoCase(url, "https://")) {
    rest = 8;
  } else {
    return false;
  }
  for (unsigned char c : url) {
    // The unsigned type matters here: UTF-8 bytes from 0x80 up pass, where a signed char would be
    // negative and be refused.
    if (c <= 0x20 || c == 0x7f) return false;
  }
  // A host must follow the scheme.
  return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

std::string joinUrl(std::string_view base, std::string_view path) {
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::string out(base);
  out += '/';
  out += path;
  return out;
}

std::string withTimeQuery(std::string_view url, std::int64_t msSinceStart, std::string_view marker) {
  std::string out(url);
  out += url.find('?') == std::string_view::npos ? '?' : '&';
  out += marker;
  out += std::to_string(msSinceStart);
  return out;
}

std::string signatureUrlOf(std::string_view packageUrl) {
  std::size_t cut = packageUrl.find_first_of("?#");
  if (cut == std::string_view::npos) cut = packageUrl.size();
  std::string out(packageUrl.substr(0, cut));
  out += ".sig";
  out += packageUrl.substr(cut);
  return out;
}

}  // namespace bc::web
