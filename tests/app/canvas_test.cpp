#include "runtime/render/canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "runtime/render/font.h"
#include "runtime/render/png_file.h"

namespace bc::render {
namespace {

const Color kWhite{255, 255, 255, 255};
const Color kRed{255, 0, 0, 255};

TEST(Canvas, FillRectCoversExactlyItsPixels) {
  Image img(10, 10);
  img.fill(kWhite);
  Canvas c(img);
  c.fillRect(2, 3, 4, 2, kRed);
  EXPECT_EQ(img.pixel(2, 3), kRed);
  EXPECT_EQ(img.pixel(5, 4), kRed);
  EXPECT_EQ(img.pixel(6, 4), kWhite);
  EXPECT_EQ(img.pixel(1, 3), kWhite);
  EXPECT_EQ(img.pixel(2, 5), kWhite);
}

// An unrotated rectangle is filled a span at a time; it must set exactly the pixels the scanlines
// set for the same outline given with one more corner (a point along a side, which they take).
TEST(Canvas, UprightRectangleFillsWhatTheScanlinesFill) {
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Box {
    double x, y, w, h;
  };
  const Box boxes[] = {{0.3, 0.7, 10.2, 5.5}, {-5, -5, 20, 20},    {35.6, 25.4, 30, 30},   {10, 10, -5.5, 7.25},
                       {3, 3, 0, 10},         {3, 3, 10, 0},       {0.5, 0.5, 1, 1},       {-1e12, -1e12, 2e12, 2e12},
                       {39.5, 2, 0.49, 5},    {2, 29.5, 5, 0.51},  {kNaN, 2, 5, 5},        {-3, 40, 10, 2}};
  for (const Box& b : boxes) {
    for (Color colour : {kRed, Color{10, 200, 30, 100}}) {
      for (bool alongYFirst : {false, true}) {
        Image upright(40, 30, kWhite), scanned(40, 30, kWhite);
        std::vector<Point> corners{{b.x, b.y}, {b.x + b.w, b.y}, {b.x + b.w, b.y + b.h}, {b.x, b.y + b.h}};
        if (alongYFirst) corners = {corners[0], corners[3], corners[2], corners[1]};
        std::vector<Point> withMidpoint = corners;
        const Point midpoint{(corners[0].x + corners[1].x) / 2, (corners[0].y + corners[1].y) / 2};
        withMidpoint.insert(withMidpoint.begin() + 1, midpoint);
        Canvas(upright).fillPolygon(corners, colour);
        Canvas(scanned).fillPolygon(withMidpoint, colour);
        SCOPED_TRACE(std::to_string(b.x) + " " + std::to_string(b.y) + " " + std::to_string(b.w) + " " +
                     std::to_string(b.h) + (alongYFirst ? " along y first" : ""));
        EXPECT_EQ(std::memcmp(upright.data(), scanned.data(), 40 * 30 * 4), 0);
      }
    }
  }
}

TEST(Canvas, TransformMovesScalesAndRotates) {
  Image img(40, 40);
  Canvas c(img);
  c.setTransform(Transform::object(20, 20, 2, 1, 90));
  // A 5x2 bar scaled to 10x2 and turned a quarter clockwise: it now runs down from (20, 20).
  c.fillRect(0, 0, 5, 2, kRed);
  EXPECT_EQ(img.pixel(19, 25), kRed);
  EXPECT_EQ(img.pixel(19, 29), kRed);
  EXPECT_EQ(img.pixel(19, 31).a, 0);
  EXPECT_EQ(img.pixel(25, 21).a, 0);
}

TEST(Canvas, AlphaBlendsOnce) {
  Image img(10, 10);
  img.fill(kWhite);
  Canvas c(img);
  c.setAlpha(0.5);
  c.strokeRect(1, 1, 8, 8, {0, 0, 0, 255}, 3);
  // Corners, where stroke pieces overlap, are as dark as the sides: every pixel blended once.
  EXPECT_NEAR(img.pixel(1, 1).r, 128, 2);
  EXPECT_NEAR(img.pixel(5, 1).r, 128, 2);
  EXPECT_EQ(img.pixel(5, 5), kWhite);
}

TEST(Canvas, EllipseAndPolygon) {
  Image img(50, 50);
  Canvas c(img);
  c.fillEllipse(25, 25, 20, 10, kRed);
  EXPECT_EQ(img.pixel(25, 25), kRed);
  EXPECT_EQ(img.pixel(44, 25), kRed);
  EXPECT_EQ(img.pixel(25, 37).a, 0);
  EXPECT_EQ(img.pixel(5, 16).a, 0);  // outside the curve near the box's corner
  Image tri(20, 20);
  Canvas t(tri);
  t.fillPolygon({{0, 0}, {20, 0}, {0, 20}}, kRed);
  EXPECT_EQ(tri.pixel(2, 2), kRed);
  EXPECT_EQ(tri.pixel(17, 17).a, 0);
}

TEST(Canvas, DegenerateInputDrawsNothing) {
  Image img(10, 10);
  Canvas c(img);
  c.setTransform(Transform::scale(0, 0));
  c.fillRect(0, 0, 10, 10, kRed);
  c.setTransform({});
  c.fillPolygon({{0, 0}, {1e308 * 10, 0}, {0, 5}}, kRed);
  c.fillPolygon({{0, 0}, {5, 5}}, kRed);
  c.fillRect(-100, -100, 5, 5, kRed);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(img.pixel(x, y).a, 0);
}

// Sizes, scales and positions far beyond the frame, as a broken package can give, are drawn within
// it (and not a number draws nothing): no pixel bound is taken from a number no int can hold.
TEST(Canvas, HugeAndBrokenGeometryIsDrawnWithinTheFrame) {
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  Image picture(2, 2, kRed);
  struct Case {
    const char* what;
    std::function<void(Canvas&)> draw;
    bool fillsFrame;
  };
  const Case cases[] = {
      {"an upright rectangle", [](Canvas& c) { c.fillRect(-1e12, -1e12, 2e12, 2e12, kRed); }, true},
      {"a triangle", [](Canvas& c) { c.fillPolygon({{-1e12, -1e12}, {1e12, -1e12}, {0, 1e12}}, kRed); }, true},
      {"an ellipse", [](Canvas& c) { c.fillEllipse(5, 5, 1e12, 1e12, kRed); }, true},
      {"a picture", [&](Canvas& c) { c.setTransform({1e12, 0, 0, 1e12, -1e11, -1e11}); c.drawImage(picture); }, true},
      {"an outline far off", [](Canvas& c) { c.strokeRect(-1e13, -1e13, 1e12, 1e12, kRed, 3); }, false},
      {"an ellipse of no number", [&](Canvas& c) { c.fillEllipse(5, 5, kNaN, 3, kRed); }, false},
      {"a picture through no number",
       [&](Canvas& c) {
         c.setTransform({kNaN, 0, 0, 1, 0, 0});
         c.drawImage(picture);
       },
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Image img(10, 10, kWhite);
    Canvas c(img);
    k.draw(c);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) ASSERT_EQ(img.pixel(x, y), k.fillsFrame ? kRed : kWhite) << x << " " << y;
  }
}

TEST(Canvas, TextDrawsWithTheDejaVuFontOrNotAtAll) {
  Font font;
  Image img(120, 40);
  Canvas c(img);
  c.drawText(font, 4, 4, "Hello", 20, kRed);
  int inked = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) inked += img.pixel(x, y).a > 0;
  if (!font.available()) GTEST_SKIP() << "no DejaVu font on this machine";
  EXPECT_GT(inked, 50);
  EXPECT_GT(font.measure("Hello", 20).width, 30);
  Font missing("/nonexistent/font.ttf");
  Image blank(20, 20);
  Canvas b(blank);
  b.drawText(missing, 0, 0, "x", 12, kRed);
  EXPECT_EQ(blank.pixel(5, 5).a, 0);
}

// A row of destination pixels of every kind a frame or a glyph holds: opaque, half and barely
// covered, empty; the lengths leave odd pixels at the end of a span. `opaqueRun` pixels at its
// start are opaque, as a frame is, and blend a block at a time.
Image blendFixture(int width, int opaqueRun = 0) {
  Image img(width, 1);
  const std::uint8_t alphas[] = {255, 255, 255, 255, 128, 0, 255, 1, 255, 200};
  for (int x = 0; x < width; ++x)
    img.setPixel(x, 0, {static_cast<std::uint8_t>(x * 37), static_cast<std::uint8_t>(255 - x * 11),
                        static_cast<std::uint8_t>(x * 5), x < opaqueRun ? std::uint8_t{255} : alphas[x % 10]});
  return img;
}

TEST(Image, SpanAndRowBlendsGiveEachPixelsOwnBlend) {
  const Color colours[] = {{10, 200, 30, 0}, {10, 200, 30, 1}, {250, 0, 99, 128}, {0, 0, 0, 254}, {77, 88, 99, 255}};
  for (int width : {1, 2, 7, 16, 41}) {
    for (Color c : colours) {
      for (auto [from, to] : {std::pair{0, width}, std::pair{-3, width + 3}, std::pair{1, width - 1}}) {
        for (int opaqueRun : {0, 19, width}) {
          Image expected = blendFixture(width, opaqueRun), span = blendFixture(width, opaqueRun);
          for (int x = from; x < to; ++x) expected.blend(x, 0, c);
          span.blendSpan(0, from, to, c);
          for (int x = 0; x < width; ++x)
            ASSERT_EQ(span.pixel(x, 0), expected.pixel(x, 0)) << width << " " << opaqueRun << " " << x;
        }
      }
    }
    // A row of different source pixels, starting left of the image and running past its end.
    std::vector<std::uint8_t> source;
    for (int i = 0; i < width + 4; ++i) {
      const Color& c = colours[static_cast<std::size_t>(i) % 5];
      source.insert(source.end(), {c.r, c.g, c.b, c.a});
    }
    Image expected = blendFixture(width), row = blendFixture(width);
    for (int i = 0; i < width + 4; ++i)
      expected.blend(i - 2, 0, {source[i * 4u], source[i * 4u + 1], source[i * 4u + 2], source[i * 4u + 3]});
    row.blendRow(0, -2, source.data(), width + 4);
    row.blendRow(1, 0, source.data(), width);  // a row below the image: nothing
    for (int x = 0; x < width; ++x) ASSERT_EQ(row.pixel(x, 0), expected.pixel(x, 0)) << width << " " << x;
  }
}

TEST(PngFile, RoundTripsPixelsAndRefusesCorruptFiles) {
  auto dir = std::filesystem::temp_directory_path() / "bc_png_test";
  std::filesystem::create_directories(dir);
  Image img(7, 5);
  img.setPixel(3, 2, kRed);
  img.setPixel(0, 0, {1, 2, 3, 4});
  std::string path = (dir / "a.png").string();
  ASSERT_TRUE(writePng(path, img).ok());
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  auto back = readPng(path);
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back->width(), 7);
  EXPECT_EQ(back->height(), 5);
  EXPECT_EQ(back->pixel(3, 2), kRed);
  EXPECT_EQ(back->pixel(0, 0), (Color{1, 2, 3, 4}));

  std::string bad = (dir / "bad.png").string();
  {
    FILE* f = std::fopen(bad.c_str(), "wb");
    std::fputs("\x89PNG\r\n\x1a\nnot really", f);
    std::fclose(f);
  }
  EXPECT_FALSE(readPng(bad).ok());
  EXPECT_FALSE(readPng((dir / "missing.png").string()).ok());
  EXPECT_FALSE(writePng((dir / "no" / "such" / "dir.png").string(), img).ok());
  std::filesystem::remove_all(dir);
}

// Images of every kind the encoder treats apart: flat runs longer than one repeat, rows equal to
// the row above, noise with no repeats at all, one-pixel and odd sizes, transparency (kept as
// RGBA), rows too long for the pixel above to be within reach, and a large image of bytes near
// their top (the stream's checksum at its largest sums).
TEST(PngFile, EveryKindOfImageReadsBackPixelForPixel) {
  auto dir = std::filesystem::temp_directory_path() / "bc_png_kinds_test";
  std::filesystem::create_directories(dir);
  std::uint32_t seed = 12345;
  auto noise = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::uint8_t>(seed >> 16);
  };
  struct Kind {
    const char* name;
    int width, height;
    std::function<Color(int, int)> pixel;
  };
  const Kind kinds[] = {
      {"flat", 800, 3, [](int, int) { return Color{200, 180, 160, 255}; }},
      {"bands", 97, 41, [](int x, int y) { return Color{static_cast<std::uint8_t>(x / 10 * 20), static_cast<std::uint8_t>(y * 6), 7, 255}; }},
      {"noise", 33, 17, [&](int, int) { return Color{noise(), noise(), noise(), 255}; }},
      {"noisy alpha", 19, 5, [&](int, int) { return Color{noise(), noise(), noise(), noise()}; }},
      {"one pixel", 1, 1, [](int, int) { return Color{1, 2, 3, 255}; }},
      {"one column", 1, 300, [](int, int y) { return Color{static_cast<std::uint8_t>(y / 7), 0, 0, 128}; }},
      {"half clear", 64, 8, [](int x, int) { return x < 32 ? Color{0, 0, 0, 0} : Color{9, 9, 9, 255}; }},
      {"bright", 1000, 40,
       [&](int x, int) { return Color{255, static_cast<std::uint8_t>(255 - x % 2), noise(), 254}; }},
      {"wide", 8200, 3, [](int x, int y) { return Color{static_cast<std::uint8_t>(x % 3), static_cast<std::uint8_t>(y), 0, static_cast<std::uint8_t>(x % 700 ? 255 : 254)}; }},
  };
  for (const Kind& k : kinds) {
    Image img(k.width, k.height);
    for (int y = 0; y < k.height; ++y)
      for (int x = 0; x < k.width; ++x) img.setPixel(x, y, k.pixel(x, y));
    const std::string path = (dir / "kind.png").string();
    ASSERT_TRUE(writePng(path, img).ok()) << k.name;
    auto back = readPng(path);
    ASSERT_TRUE(back.ok()) << k.name << ": " << back.error();
    ASSERT_EQ(back->width(), k.width) << k.name;
    ASSERT_EQ(back->height(), k.height) << k.name;
    EXPECT_EQ(std::memcmp(back->data(), img.data(), static_cast<std::size_t>(img.pitch()) * k.height), 0) << k.name;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace bc::render
