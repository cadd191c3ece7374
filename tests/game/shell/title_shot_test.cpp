// The title as the headless driver draws it: a run of the game binary to the title and a `shot`
// of it, which must be a picture of the stage's size showing the title's buttons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "runtime/render/png_file.h"
#include "tests/runtime/storage/temp_folder.h"

namespace bc::testing {
namespace {

TEST(TitleShotTest, TheDriversShotOfTheTitleIsTheStageSizeAndNotBlank) {
  const std::filesystem::path binary = std::filesystem::path(BC_BINARY_DIR) / "brindlecove";
  if (!std::filesystem::exists(binary)) GTEST_SKIP() << "the game binary is not built";
  storage::testing::TempFolder dir;
  const std::filesystem::path script = dir.path() / "title.txt";
  const std::filesystem::path png = dir.path() / "title.png";
  std::filesystem::create_directories(dir.path() / "data");
  {
    std::ofstream out(script);
    out << "permission granted\nwait 3300\nsync\nwait 2300\nexpect root label title1\n"
        << "shot " << png.string() << "\n";
  }
  const std::string command = binary.string() + " --headless --data " + (dir.path() / "data").string() +
                              " --script " + script.string() + " > " + (dir.path() / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(dir.path() / "out.txt").rdbuf();
  Result<render::Image> image = render::readPng(png.string());
  ASSERT_TRUE(image) << image.error();
  EXPECT_EQ(image->width(), 800);
  EXPECT_EQ(image->height(), 480);
  // The sky, the ground, the sun, the buttons and their captions: many colours.
  std::set<std::uint32_t> colours;
  for (int y = 0; y < image->height(); y += 4) {
    for (int x = 0; x < image->width(); x += 4) {
      render::Color c = image->pixel(x, y);
      colours.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b);
    }
  }
  EXPECT_GT(colours.size(), 20u);
  // The play button's green at its centre.
  render::Color play = image->pixel(310, 230);
  EXPECT_EQ(play.r, 0x3C);
  EXPECT_EQ(play.g, 0x8D);
  EXPECT_EQ(play.b, 0x5A);
}

}  // namespace
}  // namespace bc::testing
