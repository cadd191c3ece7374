// A frame of the demo room drawn through the same path as the window, written to PNG and read
// back: the shapes land where the display tree puts them, hidden objects do not draw.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/demo_host.h"
#include "app/driver/runtime_target.h"
#include "runtime/display/stage.h"
#include "runtime/loop/loop.h"
#include "runtime/render/png_file.h"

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

}  // namespace
}  // namespace bc::app
