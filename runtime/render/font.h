// Text through SDL2_ttf with the DejaVu fonts Debian ships, found at run time. Without a font file
// the game still runs: text simply is not drawn and measures as empty.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/render/image.h"

namespace bc::render {

class FontFileMap;

struct TextSize {
  int width = 0, height = 0;
};

class Font {
 public:
  // `path` empty: the first of the usual DejaVu locations that exists (BC_FONT in the environment
  // names another file).
  explicit Font(std::string path = {});
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool available() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

  // White glyphs on transparent, `size` in pixels (rounded, at least 4); null without a font.
  // The image stays valid until the next call that renders.
  const Image* render(std::string_view text, double size);
  TextSize measure(std::string_view text, double size);
  // Height of one line at this size (0 without a font).
  int lineHeight(double size);

  // Where the font would be looked for, in order.
  static std::string findDefault();

 private:
  struct Face;
  Face* face(int px);

  std::string path_;
  bool ttfStarted_ = false;
  std::unique_ptr<FontFileMap> file_;  // every size's face reads from it
  std::map<int, std::unique_ptr<Face>> faces_;
  // Text of a frame barely changes, so the last few renders are kept.
  std::map<std::pair<int, std::string>, Image> cache_;
};

}  // namespace bc::render
