#include "runtime/render/picture_font.h"

#include <SDL2/SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/log.h"
#include "runtime/render/font_file.h"

namespace bc::render {

namespace {

constexpr std::size_t kScaledCacheLimit = 512;
constexpr int kMaxSide = 2048;

TTF_Font* ttf(void* p) { return static_cast<TTF_Font*>(p); }

// The code points of UTF-8 text; a malformed byte ends the list (the text then has no picture).
std::vector<std::uint32_t> codePoints(const std::string& text, bool& ok) {
  std::vector<std::uint32_t> out;
  ok = true;
  for (std::size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      ok = false;
      return out;
    }
    std::uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((c >> 6) != 0x2) {
        ok = false;
        return out;
      }
      cp = (cp << 6) | (c & 0x3F);
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// Joiners and selectors shape a sequence but are no pictures of their own.
bool isModifier(std::uint32_t cp) {
  return cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0x1F3FB && cp <= 0x1F3FF) ||
         (cp >= 0xE0020 && cp <= 0xE007F) || cp == 0x20E3;
}

}  // namespace

struct PictureFont::ColourFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int ascent = 0, height = 0;  // of the line SDL2_ttf makes at the strike, in pixels
  ColourFace() = default;
  ColourFace(const ColourFace&) = delete;
  ColourFace& operator=(const ColourFace&) = delete;
  ~ColourFace() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

std::string PictureFont::findDefault() {
  return findFontFile("BC_PICTURE_FONT", {"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
                                          "/usr/share/fonts/noto/NotoColorEmoji.ttf",
                                          "/usr/local/share/fonts/NotoColorEmoji.ttf"});
}

PictureFont::PictureFont(std::string path) : path_(path.empty() ? findDefault() : std::move(path)) {}

PictureFont::~PictureFont() {
  scaled_.clear();
  strikes_.clear();
  if (font_) TTF_CloseFont(ttf(font_));
  colour_.reset();
  file_.reset();
  if (ttfStarted_) TTF_Quit();
}

bool PictureFont::available() {
  if (opened_) return font_ != nullptr;
  opened_ = true;
  if (path_.empty()) {
    log::warn("pictures: the colour emoji font (fonts-noto-color-emoji) is not installed; words are drawn instead");
    return false;
  }
  if (TTF_Init() != 0) {
    log::warn(std::string("pictures: SDL2_ttf failed to start: ") + TTF_GetError() + "; words are drawn instead");
    return false;
  }
  ttfStarted_ = true;
  file_ = std::make_unique<FontFileMap>(path_);
  SDL_RWops* stream = file_->open();
  font_ = stream ? TTF_OpenFontRW(stream, 1, kStrikeSize) : TTF_OpenFont(path_.c_str(), kStrikeSize);
  if (!font_) {
    log::warn("pictures: cannot open " + path_ + ": " + TTF_GetError() + "; words are drawn instead");
    return false;
  }
  if (!file_->mapped()) return true;
  // The face is read only where it has exactly the one colour strike SDL2_ttf opened it at; any
  // other font is drawn by SDL2_ttf alone.
  auto colour = std::make_unique<ColourFace>();
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&colour->library) != 0 ||
      FT_New_Memory_Face(colour->library, file_->bytes(), static_cast<FT_Long>(file_->size()), 0, &face) != 0)
    return true;
  colour->face = face;
  if (!FT_HAS_COLOR(face) || FT_IS_SCALABLE(face) || face->num_fixed_sizes != 1 || FT_Select_Size(face, 0) != 0)
    return true;
  colour->ascent = TTF_FontAscent(ttf(font_));
  colour->height = TTF_FontHeight(ttf(font_));
  colour_ = std::move(colour);
  return true;
}

bool PictureFont::provides(const std::string& glyph) {
  if (glyph.empty() || !available()) return false;
  // A glyph the font lacks would come out as an empty box: that is no picture, so words stand in.
  bool ok = false;
  std::vector<std::uint32_t> cps = codePoints(glyph, ok);
  for (std::uint32_t cp : cps)
    if (!isModifier(cp) && !TTF_GlyphIsProvided32(ttf(font_), cp)) ok = false;
  return ok;
}

Image PictureFont::colourStrike(const std::string& glyph) {
  if (!colour_) return {};
  bool ok = false;
  const std::vector<std::uint32_t> cps = codePoints(glyph, ok);
  // One picture of its own: a code point alone or with the emoji selector, which shapes to nothing.
  if (!ok || cps.empty() || cps.size() > 2 || isModifier(cps[0]) || (cps.size() == 2 && cps[1] != 0xFE0F)) return {};
  FT_Face face = colour_->face;
  const FT_UInt index = FT_Get_Char_Index(face, cps[0]);
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_COLOR) != 0) return {};
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  // SDL2_ttf makes a line of the glyph's advance by the font's height and stands the bitmap on the
  // baseline: a bitmap that fills that line exactly is that line, pixel for pixel. Any other is
  // left to SDL2_ttf.
  const auto width = static_cast<int>(bitmap.width), rows = static_cast<int>(bitmap.rows);
  if (slot->format != FT_GLYPH_FORMAT_BITMAP || bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || !bitmap.buffer ||
      width <= 0 || width > kMaxSide || rows <= 0 || rows > kMaxSide || rows != colour_->height ||
      bitmap.pitch < width * 4 || slot->bitmap_left != 0 || slot->bitmap_top != colour_->ascent ||
      slot->advance.x != FT_Pos{width} * 64)
    return {};
  Image img(width, rows);
  for (int y = 0; y < rows; ++y) {
    const unsigned char* bgra = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    std::uint8_t* rgba = img.data() + static_cast<std::ptrdiff_t>(y) * img.pitch();
    for (int x = 0; x < width; ++x, bgra += 4, rgba += 4) {
      rgba[0] = bgra[2];
      rgba[1] = bgra[1];
      rgba[2] = bgra[0];
      rgba[3] = bgra[3];
    }
  }
  return img;
}

const Image* PictureFont::strike(const std::string& glyph) {
  if (auto it = strikes_.find(glyph); it != strikes_.end()) return it->second.empty() ? nullptr : &it->second;
  Image img;
  if (provides(glyph)) {
    img = colourStrike(glyph);
    SDL_Color white{255, 255, 255, 255};
    if (img.empty()) img = takeSurface(TTF_RenderUTF8_Blended(ttf(font_), glyph.c_str(), white));
  }
  // A glyph the font lacks is remembered as empty, so it is not rendered again every frame.
  auto& kept = strikes_.emplace(glyph, std::move(img)).first->second;
  return kept.empty() ? nullptr : &kept;
}

const Image* PictureFont::render(std::string_view glyph, int width, int height) {
  if (glyph.empty() || width <= 0 || height <= 0 || !available()) return nullptr;
  width = std::min(width, kMaxSide);
  height = std::min(height, kMaxSide);
  std::string key(glyph);
  const Image* big = strike(key);
  if (!big) return nullptr;
  double scale = std::min(double(width) / big->width(), double(height) / big->height());
  int w = std::max(1, static_cast<int>(std::lround(big->width() * scale)));
  int h = std::max(1, static_cast<int>(std::lround(big->height() * scale)));
  auto k = std::make_tuple(std::move(key), w, h);
  if (auto it = scaled_.find(k); it != scaled_.end()) return &it->second;
  if (scaled_.size() >= kScaledCacheLimit) scaled_.clear();
  return &scaled_.emplace(std::move(k), resample(*big, w, h)).first->second;
}

namespace {

// The source pixels one target pixel covers along one axis, each with its overlap.
struct ResampleSpan {
  int first = 0, end = 0;
  std::vector<double> weights;  // weights[i] for source pixel first + i
};

std::vector<ResampleSpan> resampleSpans(int targetSize, int sourceSize) {
  const double f = double(sourceSize) / targetSize;
  std::vector<ResampleSpan> spans(static_cast<std::size_t>(targetSize));
  for (int t = 0; t < targetSize; ++t) {
    const double t0 = t * f, t1 = (t + 1) * f;
    ResampleSpan& span = spans[static_cast<std::size_t>(t)];
    span.first = static_cast<int>(t0);
    span.end = std::min(sourceSize, static_cast<int>(std::ceil(t1)));
    for (int s = span.first; s < span.end; ++s) span.weights.push_back(std::min(t1, s + 1.0) - std::max(t0, double(s)));
  }
  return spans;
}

}  // namespace

Image resample(const Image& source, int width, int height) {
  Image out(width, height);
  if (source.empty() || out.empty()) return out;
  // Each target pixel's overlap with a source pixel is the product of the two axes' overlaps, so
  // those are found once per column and once per row.
  const std::vector<ResampleSpan> columns = resampleSpans(width, source.width());
  const std::vector<ResampleSpan> rows = resampleSpans(height, source.height());
  const std::uint8_t* pixels = source.data();
  const auto pitch = static_cast<std::size_t>(source.pitch());
  for (int y = 0; y < height; ++y) {
    const ResampleSpan& row = rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < width; ++x) {
      const ResampleSpan& column = columns[static_cast<std::size_t>(x)];
      const double* columnWeights = column.weights.data();
      const std::size_t columnCount = column.weights.size();
      // Where every source pixel it covers is the same, the averages below come to that pixel:
      // their rounding errors stay far below the half a step that would change a byte. It is
      // taken as it is (a clear one leaves the target clear, as the sums would).
      const std::uint8_t* corner =
          pixels + static_cast<std::size_t>(row.first) * pitch + static_cast<std::size_t>(column.first) * 4;
      bool uniform = true;
      for (int sy = row.first; uniform && sy < row.end; ++sy) {
        const std::uint8_t* c =
            pixels + static_cast<std::size_t>(sy) * pitch + static_cast<std::size_t>(column.first) * 4;
        for (std::size_t k = 0; k < columnCount; ++k, c += 4)
          if (std::memcmp(c, corner, 4) != 0) {
            uniform = false;
            break;
          }
      }
      if (uniform) {
        if (corner[3] != 0) out.setPixel(x, y, {corner[0], corner[1], corner[2], corner[3]});
        continue;
      }
      // A clear source pixel adds nothing to the colour sums (adding +0 leaves a sum as it was), so
      // it is passed over; the covered area counts every pixel, and only a pixel with some colour
      // needs it.
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = row.first; sy < row.end; ++sy) {
        const double wy = row.weights[static_cast<std::size_t>(sy - row.first)];
        const std::uint8_t* c =
            pixels + static_cast<std::size_t>(sy) * pitch + static_cast<std::size_t>(column.first) * 4;
        for (std::size_t k = 0; k < columnCount; ++k, c += 4) {
          if (c[3] == 0) continue;
          double wgt = wy * columnWeights[k];
          if (wgt <= 0) continue;
          double wa = wgt * c[3];
          r += c[0] * wa;
          g += c[1] * wa;
          b += c[2] * wa;
          a += wa;
        }
      }
      if (a <= 0) continue;
      double area = 0;
      for (int sy = row.first; sy < row.end; ++sy) {
        const double wy = row.weights[static_cast<std::size_t>(sy - row.first)];
        for (double wx : column.weights) {
          double wgt = wy * wx;
          if (wgt > 0) area += wgt;
        }
      }
      if (area <= 0) continue;
      // Rounded half away from nought and clamped to a byte: the whole part, and one more from a
      // half up (below 256 the fraction v - whole is exact), without a call per channel.
      auto ch = [](double v) {
        if (!(v > 0)) return std::uint8_t{0};
        if (v >= 255) return std::uint8_t{255};
        const int whole = static_cast<int>(v);
        return static_cast<std::uint8_t>(whole + (v - whole >= 0.5 ? 1 : 0));
      };
      out.setPixel(x, y, {ch(r / a), ch(g / a), ch(b / a), ch(a / area)});
    }
  }
  return out;
}

}  // namespace bc::render
