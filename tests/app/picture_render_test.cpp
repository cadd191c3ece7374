// Pictures of the package look: a colour glyph scaled into its box through the stage's transform,
// its words in the box when the picture font is missing (with one warning), and the look's
// bounds and hit area taking the picture's box.
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "runtime/log.h"
#include "runtime/render/font.h"
#include "runtime/render/font_file.h"
#include "runtime/render/picture_font.h"
#include "runtime/render/stage_renderer.h"
#include "tests/runtime/storage/temp_folder.h"

namespace bc::render {
namespace {

struct Ink {
  int pixels = 0, coloured = 0;
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};

// Pixels that differ from the white background, and how many of them are far from grey.
Ink inkOf(const Image& img) {
  Ink ink;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      Color c = img.pixel(x, y);
      if (c.r == 255 && c.g == 255 && c.b == 255) continue;
      ++ink.pixels;
      int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
      if (hi - lo > 60) ++ink.coloured;
      ink.minX = std::min(ink.minX, x);
      ink.maxX = std::max(ink.maxX, x);
      ink.minY = std::min(ink.minY, y);
      ink.maxY = std::max(ink.maxY, y);
    }
  return ink;
}

// A stage with one clip at (100, 50), scaled by `scale`, whose look is a picture in [10, 10, 40, 40].
struct PictureStage {
  Stage stage;
  std::shared_ptr<MovieClip> clip = std::make_shared<MovieClip>();
  explicit PictureStage(double scale, double alpha = 1) {
    auto look = std::make_shared<Look>();
    Picture p;
    p.glyph = "\xF0\x9F\x94\x91";  // a key
    p.box = {10, 10, 40, 40};
    p.alpha = alpha;
    p.fallback = "key";
    look->add(p);
    clip->setLook(look);
    clip->setX(100);
    clip->setY(50);
    clip->setScaleX(scale);
    clip->setScaleY(scale);
    stage.addChild(clip);
  }
  Image draw(PictureFont& pictures) {
    Font font;
    return StageRenderer(font, pictures, {.background = 0xFFFFFF}).render(stage);
  }
};

TEST(PictureRender, GlyphIsDrawnInColourInsideItsScaledBox) {
  PictureFont pictures;
  if (!pictures.available()) GTEST_SKIP() << "no colour emoji font on this machine";
  for (double scale : {1.0, 2.0}) {
    PictureStage s(scale);
    Ink ink = inkOf(s.draw(pictures));
    SCOPED_TRACE(scale);
    // The box is [110, 60] to [150, 100] at scale 1, [120, 70] to [200, 150] at scale 2.
    double left = 100 + 10 * scale, top = 50 + 10 * scale, side = 40 * scale;
    EXPECT_GE(ink.minX, left - 1);
    EXPECT_GE(ink.minY, top - 1);
    EXPECT_LE(ink.maxX, left + side + 1);
    EXPECT_LE(ink.maxY, top + side + 1);
    // It fills most of its box and is a colour picture, not a grey outline.
    EXPECT_GT(ink.pixels, side * side / 3);
    EXPECT_GT(ink.coloured, ink.pixels / 4);
  }
  // What the font has no picture for is no picture (its words stand in): a letter of another
  // script, a cut-off sequence.
  EXPECT_EQ(pictures.render("\xE4\xB8\xAD", 40, 40), nullptr);
  EXPECT_EQ(pictures.render("\xF0\x9F", 40, 40), nullptr);
  EXPECT_NE(pictures.render("\xF0\x9F\x8E\x9A\xEF\xB8\x8F", 40, 40), nullptr);  // a glyph with its selector
  // Half alpha leaves the background showing through.
  PictureStage faded(1, 0.5);
  Image img = faded.draw(pictures);
  EXPECT_GT(inkOf(img).pixels, 100);
  Image full = PictureStage(1).draw(pictures);
  long sumFaded = 0, sumFull = 0;
  for (int x = 110; x < 150; ++x)
    for (int y = 60; y < 100; ++y) {
      sumFaded += img.pixel(x, y).r + img.pixel(x, y).g + img.pixel(x, y).b;
      sumFull += full.pixel(x, y).r + full.pixel(x, y).g + full.pixel(x, y).b;
    }
  EXPECT_GT(sumFaded, sumFull);
}

TEST(PictureRender, MissingFontDrawsTheWordsAndWarnsOnce) {
  int warnings = 0;
  log::ScopedSink sink([&](log::Level level, std::string_view m) {
    if (level == log::Level::Warn && m.find("pictures") != std::string_view::npos) ++warnings;
  });
  PictureFont missing("/nonexistent/picture-font.ttf");
  PictureStage s(1);
  Image first = s.draw(missing);
  Image second = s.draw(missing);
  EXPECT_EQ(warnings, 1);
  Ink ink = inkOf(first);
  // The words are drawn, inside the box, in grey.
  EXPECT_GT(ink.pixels, 40);
  EXPECT_GE(ink.minX, 109);
  EXPECT_LE(ink.maxX, 151);
  EXPECT_EQ(ink.coloured, 0);
  EXPECT_FALSE(missing.available());
  EXPECT_EQ(missing.render("\xF0\x9F\x94\x91", 40, 40), nullptr);
}

// One picture is read from the font's strike without SDL2_ttf; a sequence is shaped by it. Either
// way the pixels are those SDL2_ttf draws for the glyph.
TEST(PictureRender, PicturesAreThePixelsSdlTtfDrawsForThem) {
  PictureFont pictures;
  if (!pictures.available()) GTEST_SKIP() << "no colour emoji font on this machine";
  ASSERT_EQ(TTF_Init(), 0);
  TTF_Font* ttf = TTF_OpenFont(pictures.path().c_str(), PictureFont::kStrikeSize);
  ASSERT_NE(ttf, nullptr);
  const char* glyphs[] = {
      "\xF0\x9F\x94\x91",              // a key: one code point of four bytes
      "\xE2\x9A\x93",                  // an anchor: of three
      "\xE2\x9A\x99\xEF\xB8\x8F",      // a gear with its emoji selector
      "\xF0\x9F\x8E\x9A\xEF\xB8\x8F",  // a slider with its selector
      "1\xEF\xB8\x8F\xE2\x83\xA3",      // a keycap: a sequence the font joins into one picture
  };
  for (const char* glyph : glyphs) {
    SCOPED_TRACE(glyph);
    Image drawn = takeSurface(TTF_RenderUTF8_Blended(ttf, glyph, SDL_Color{255, 255, 255, 255}));
    ASSERT_FALSE(drawn.empty());
    const Image* got = pictures.render(glyph, drawn.width(), drawn.height());
    ASSERT_NE(got, nullptr);
    const Image want = resample(drawn, drawn.width(), drawn.height());
    ASSERT_EQ(got->width(), want.width());
    ASSERT_EQ(got->height(), want.height());
    const auto bytes = static_cast<std::size_t>(want.pitch()) * static_cast<std::size_t>(want.height());
    EXPECT_TRUE(std::equal(want.data(), want.data() + bytes, got->data()));
  }
  TTF_CloseFont(ttf);
  TTF_Quit();
}

// A font file is outside input: one cut short or with its pictures overwritten draws the words, as a
// missing one does.
TEST(PictureRender, BrokenFontDrawsTheWords) {
  const std::string path = PictureFont::findDefault();
  if (path.empty()) GTEST_SKIP() << "no colour emoji font on this machine";
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(font.size(), 100000u);
  storage::testing::TempFolder folder;
  auto broken = [&](const std::string& name, std::vector<char> bytes) {
    const std::string file = (folder / name).string();
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  };
  std::vector<char> scribbled = font;
  // Past the tables at the head of the file, where the pictures' images lie.
  std::fill(scribbled.begin() + 20000, scribbled.end() - 100000, '\x5A');
  for (const std::string& file :
       {broken("head.ttf", {font.begin(), font.begin() + 1000}),
        broken("half.ttf", {font.begin(), font.begin() + static_cast<std::ptrdiff_t>(font.size() / 2)}),
        broken("scribbled.ttf", scribbled)}) {
    SCOPED_TRACE(file);
    log::ScopedSink quiet([](log::Level, std::string_view) {});
    PictureFont pictures(file);
    PictureStage s(1);
    Ink ink = inkOf(s.draw(pictures));
    EXPECT_GT(ink.pixels, 40);
    EXPECT_EQ(ink.coloured, 0);
    EXPECT_EQ(pictures.render("\xF0\x9F\x94\x91", 40, 40), nullptr);
  }
}

TEST(PictureRender, PictureBoxIsPartOfTheLooksBoundsAndHitArea) {
  Look look;
  Picture p;
  p.glyph = "x";
  p.box = {10, 20, 30, 40};
  look.add(p);
  EXPECT_FALSE(look.empty());
  ASSERT_TRUE(look.bounds().has_value());
  EXPECT_EQ(look.bounds()->x, 10);
  EXPECT_EQ(look.bounds()->height, 40);
  EXPECT_TRUE(look.contains({25, 50}));
  EXPECT_FALSE(look.contains({5, 50}));
}

TEST(PictureRender, ResampleAveragesWithoutDarkeningEdges) {
  Image src(4, 4);
  src.setPixel(0, 0, {255, 0, 0, 255});
  src.setPixel(1, 0, {255, 0, 0, 255});
  src.setPixel(0, 1, {255, 0, 0, 255});
  src.setPixel(1, 1, {255, 0, 0, 255});
  src.setPixel(2, 2, {0, 0, 255, 255});  // one of four: a quarter covered
  Image half = resample(src, 2, 2);
  EXPECT_EQ(half.pixel(0, 0), (Color{255, 0, 0, 255}));
  EXPECT_EQ(half.pixel(1, 1), (Color{0, 0, 255, 64}));
  EXPECT_EQ(half.pixel(1, 0).a, 0);
}

// Flat colour, the inside of most pictures, shrinks and grows to exactly itself; clear stays clear
// (whatever colour its clear pixels hold).
TEST(PictureRender, ResampleKeepsFlatColourExactly) {
  for (Color flat : {Color{200, 100, 50, 77}, Color{1, 254, 128, 255}, Color{9, 9, 9, 0}}) {
    const Image src(PictureFont::kStrikeSize + 27, PictureFont::kStrikeSize + 19, flat);
    const Color want = flat.a == 0 ? Color{0, 0, 0, 0} : flat;
    for (auto [w, h] : {std::pair{1, 1}, std::pair{37, 35}, std::pair{136, 128}, std::pair{200, 190}}) {
      const Image out = resample(src, w, h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(out.pixel(x, y), want) << w << "x" << h << " at " << x << "," << y;
    }
  }
}

TEST(PictureRender, ResampleRoundsHalvesAwayFromNought) {
  // Two pixels averaged into one: each channel's mean ends in .5 (or lands on a whole number).
  Image src(2, 1);
  src.setPixel(0, 0, {2, 0, 254, 255});
  src.setPixel(1, 0, {3, 1, 255, 0});
  Image one = resample(src, 1, 1);
  EXPECT_EQ(one.pixel(0, 0), (Color{2, 0, 254, 128}));  // the clear pixel adds no colour; alpha 127.5
  src.setPixel(1, 0, {3, 1, 255, 255});
  one = resample(src, 1, 1);
  EXPECT_EQ(one.pixel(0, 0), (Color{3, 1, 255, 255}));  // 2.5, 0.5, 254.5
}

}  // namespace
}  // namespace bc::render
