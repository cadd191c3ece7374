/*
 * Builds a mailto address by encoding each part on its own and joining them with the literal
 * separators, so the parts cannot add separators themselves.
 */
#include "services/mail/mail.h"

namespace bc::services {

namespace {

// Works byte by byte, leaving also the characters in `keep` as they are. A line break (0x0A) gives
// hex[0] and hex[10], "%0A"; a two-byte UTF-8 letter gives two escapes.
std::string encode(std::string_view text, std::string_view keep) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '_' || c == '~' || keep.find(static_cast<char>(c)) != std::string_view::npos;
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

std::string percentEncode(std::string_view text) { return encode(text, ""); }

std::string buildMailLink(std::string_view to, std::string_view cc, std::string_view subject, std::string_view body) {
  return "mailto:" + encode(to, "@") + "?cc=" + encode(cc, "@") + "&subject=" + percentEncode(subject) +
         "&body=" + percentEncode(body);
}

}  // namespace bc::services
