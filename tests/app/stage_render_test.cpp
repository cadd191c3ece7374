// A frame of the demo room drawn through the same path as the window, written to PNG and read
// back: the shapes land where the display tree puts them, hidden objects do not draw.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/demo_host.h"
#include "app/driver/runtime_target.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "runtime/loop/loop.h"
#include "runtime/render/png_file.h"
#include "runtime/render/stage_renderer.h"

namespace bc::app {
namespace {

render::Color at(const render::Image& img, int x, int y) { return img.pixel(x, y); }
std::uint32_t rgb(render::Color c) { return c.rgbValue(); }

TEST(StageRender, DemoFrameHasItsShapesWhereTheTreePutsThem) {
  Stage stage;
  Loop loop;
  loop.addFrameHook([&stage] { stage.tickFrame(); }, {});
  DemoHost host;
  ASSERT_TRUE(host.start(stage, loop).ok());
  RuntimeTarget target(stage, loop, host, "/nonexistent");
  loop.advance(100);

  auto path = (std::filesystem::temp_directory_path() / "bc_stage_render_test.png").string();
  ASSERT_TRUE(render::writePng(path, target.renderFrame()).ok());
  auto frame = render::readPng(path);
  ASSERT_TRUE(frame.ok()) << frame.error();
  EXPECT_EQ(frame->width(), static_cast<int>(stage.stageWidth()));
  EXPECT_EQ(frame->height(), static_cast<int>(stage.stageHeight()));
  EXPECT_EQ(rgb(at(*frame, 780, 20)), 0xE8DCC8u);   // wall
  EXPECT_EQ(rgb(at(*frame, 380, 200)), 0x8B5A2Bu);  // the closed door
  EXPECT_EQ(rgb(at(*frame, 530, 325)), 0x3C8D5Au);  // the button
  EXPECT_EQ(rgb(at(*frame, 517, 325)), 0xFFDD00u);  // its glow, an outline just outside its edge
  EXPECT_EQ(rgb(at(*frame, 140, 372)), 0xE8DCC8u);  // the hidden key is not drawn

  // Through hit testing, the button opens the door, and the next frame shows it.
  target.pointer(PointerPhase::Press, 600, 325);
  target.pointer(PointerPhase::Release, 600, 325);
  EXPECT_EQ(rgb(at(target.renderFrame(), 380, 200)), 0x1E1E1Eu);
  std::filesystem::remove(path);
}

// A frame is drawn from the last opaque fill that covers all of it; it must show exactly what
// drawing the whole tree over the background shows, whether the fill covers the frame or only
// nearly does (a pixel short, barely translucent, rotated, hidden, knocked out by its glow).
TEST(StageRender, FrameDrawnFromItsCoverShowsTheWholeDrawing) {
  struct Case {
    const char* name;
    Rect wall;  // the candidate fill, in the wall clip's coordinates
    double alpha = 1, scale = 1, rotation = 0;
    bool visible = true, knockout = false;
  };
  const Case cases[] = {
      {"the frame exactly", {0, 0, 800, 480}},
      {"larger, scaled", {-10, -10, 420, 250}, 1, 2},
      {"drawn from its far corner", {800, 480, -800, -480}},
      {"a pixel short", {0, 0, 799, 480}},
      {"a pixel low", {0, 1, 800, 480}},
      {"alpha that rounds to opaque", {0, 0, 800, 480}, 0.999},
      {"barely translucent", {0, 0, 800, 480}, 0.99},
      {"rotated", {-100, -500, 1000, 1000}, 1, 1, 90},
      {"hidden", {0, 0, 800, 480}, 1, 1, 0, false},
      {"knocked out", {0, 0, 800, 480}, 1, 1, 0, true, true},
  };
  auto clipWith = [](std::vector<Shape> shapes) {
    auto clip = std::make_shared<MovieClip>();
    auto look = std::make_shared<Look>();
    for (Shape& s : shapes) look->add(std::move(s));
    clip->setLook(look);
    return clip;
  };
  auto rect = [](Rect r, std::uint32_t fill, double alpha, std::optional<std::uint32_t> stroke = {}) {
    Shape s;
    s.x = r.x, s.y = r.y, s.width = r.width, s.height = r.height;
    s.fill = fill;
    s.fillAlpha = alpha;
    s.stroke = stroke;
    s.strokeWidth = 3;
    return s;
  };
  render::Font font;
  render::PictureFont pictures("/nonexistent/picture-font.ttf");
  render::StageRenderer renderer(font, pictures, {.background = 0x808080});
  render::Image frame;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage;
    // Under the wall: an opaque page of its own, something translucent with a glow.
    auto under = clipWith({rect({0, 0, 800, 480}, 0x112233, 1), rect({50, 50, 300, 200}, 0xFF0000, 0.5, 0x00FF00)});
    under->setFilters({GlowFilter{}});
    stage.addChild(under);
    Shape after = rect({100, 100, 50, 50}, 0x0000FF, 0.5, 0x000000);
    auto wall = clipWith({rect({5, 5, 20, 20}, 0xABCDEF, 1), rect(c.wall, 0xE8DCC8, 1), after});
    wall->setAlpha(c.alpha);
    wall->setScaleX(c.scale);
    wall->setScaleY(c.scale);
    wall->setRotation(c.rotation);
    if (c.rotation != 0) wall->setX(800);
    wall->setVisible(c.visible);
    if (c.knockout) wall->setFilters({GlowFilter{.knockout = true}});
    wall->addChild(clipWith({rect({200, 200, 100, 60}, 0x00AA00, 1)}));
    stage.addChild(wall);
    stage.addChild(clipWith({rect({0, 400, 800, 80}, 0xFFFFFF, 0.25)}));

    render::Image whole(800, 480);
    render::Canvas canvas(whole);
    canvas.clear(render::Color::rgb(0x808080));
    renderer.draw(canvas, stage, {}, 1.0);
    renderer.render(stage, frame);  // into the last case's frame, as the driver does
    ASSERT_EQ(frame.width(), 800);
    ASSERT_EQ(frame.height(), 480);
    EXPECT_EQ(std::memcmp(frame.data(), whole.data(), static_cast<std::size_t>(whole.pitch()) * 480), 0);
  }
}

}  // namespace
}  // namespace bc::app
