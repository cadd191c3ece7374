// Pictures from the colour emoji font Debian ships (fonts-noto-color-emoji). The font holds one
// bitmap strike of 109 px, so each glyph is rendered once at that size and shrunk to the size it is
// shown at here (area-averaged, so small pictures stay smooth). A glyph that is one picture of its
// own (a code point, perhaps with its emoji selector) is read from the strike through FreeType, its
// embedded image decoded once; a sequence that needs shaping (a keycap, a joined sequence) and a
// font laid out otherwise are drawn through SDL2_ttf. Both give the same pixels for one picture.
// Without the font file the game still runs: `available()` is false and callers draw words instead.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "runtime/render/image.h"

namespace bc::render {

class FontFileMap;

class PictureFont {
 public:
  // The size of the font's bitmap strike: the one size it opens at.
  static constexpr int kStrikeSize = 109;

  // `path` empty: the usual location of the Debian font (BC_PICTURE_FONT in the environment names
  // another file). A missing or unreadable font logs one warning.
  explicit PictureFont(std::string path = {});
  ~PictureFont();
  PictureFont(const PictureFont&) = delete;
  PictureFont& operator=(const PictureFont&) = delete;

  bool available();
  const std::string& path() const { return path_; }

  // The glyph scaled to fit inside width x height pixels, aspect kept; null when the font is
  // missing, the text is empty or the font has no picture for it. Valid until the next call.
  const Image* render(std::string_view glyph, int width, int height);

  // True when the font has a picture for the glyph, without rendering it.
  bool provides(const std::string& glyph);

  static std::string findDefault();

 private:
  struct ColourFace;  // the FreeType face over the mapped file, kept out of the header
  const Image* strike(const std::string& glyph);
  // The glyph's picture straight from the strike; empty when it takes SDL2_ttf (see above).
  Image colourStrike(const std::string& glyph);

  std::string path_;
  bool opened_ = false, ttfStarted_ = false;
  void* font_ = nullptr;  // TTF_Font, kept out of the header
  std::unique_ptr<FontFileMap> file_;  // what font_ and colour_ read from
  std::unique_ptr<ColourFace> colour_;  // null when the file is not mapped or is no single colour strike
  std::map<std::string, Image> strikes_;
  std::map<std::tuple<std::string, int, int>, Image> scaled_;
};

// `source` shrunk (or grown) to width x height by averaging the source pixels each target pixel
// covers, weighted by their alpha so transparent edges do not darken the colours.
Image resample(const Image& source, int width, int height);

}  // namespace bc::render
