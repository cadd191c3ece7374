/*
 * Edits UTF-8 text at its end by whole characters, and adds the field's box to bounds and hits.
 * Both edits store the text before sending Change, so listeners read the new value. Fields that
 * aren't input fields ignore them.
 */
#include "runtime/display/text_field.h"

namespace bc {
namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::size_t countChars(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if (!continuation(c)) ++n;
  return n;
}

// The byte length of the first `chars` characters of s.
std::size_t prefixBytes(std::string_view s, std::size_t chars) {
  std::size_t i = 0, n = 0;
  while (i < s.size()) {
    if (!continuation(static_cast<unsigned char>(s[i]))) {
      // Stops at the lead byte after the last wanted character, keeping that character's
      // continuation bytes: for "éa" and one character, i reaches 2.
      if (n == chars) break;
      ++n;
    }
    ++i;
  }
  return i;
}

}  // namespace

void TextField::typeText(std::string_view utf8) {
  if (type_ != TextFieldType::Input || utf8.empty()) return;
  std::size_t room = utf8.size();
  if (maxChars_ > 0) {
    std::size_t have = countChars(text_);
    auto limit = static_cast<std::size_t>(maxChars_);
    if (have >= limit) return;
    room = prefixBytes(utf8, limit - have);
  }
  if (room == 0) return;
  text_.append(utf8.substr(0, room));
  changed();
  dispatchEvent(EventType::Change);
}

void TextField::typeBackspace() {
  if (type_ != TextFieldType::Input || text_.empty()) return;
  // Steps back over continuation bytes to the lead byte, so a three-byte character goes whole.
  std::size_t i = text_.size() - 1;
  while (i > 0 && continuation(static_cast<unsigned char>(text_[i]))) --i;
  text_.erase(i);
  changed();
  dispatchEvent(EventType::Change);
}

void TextField::collectBounds(const Matrix& toSpace, std::optional<Rect>& acc) const {
  uniteInto(acc, toSpace.mapRect(box_));
  DisplayObject::collectBounds(toSpace, acc);
}

bool TextField::ownHit(Point local) const { return box_.contains(local) || DisplayObject::ownHit(local); }

}  // namespace bc
