// The look of every package that has a layout description (assets/layout/): each caption is at
// least 12 px and its words fit inside its box, as the game's text font draws them; each picture is
// one the picture font has.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/render/font.h"
#include "runtime/render/picture_font.h"

namespace bc::test {
namespace {

TEST(PackagesLook, CaptionsOfDescribedPackagesAreReadableAndFitTheirBoxesAndPicturesExist) {
  render::Font font;
  render::PictureFont pictures;
  if (!font.available()) GTEST_SKIP() << "no DejaVu font on this machine";
  int packages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(BC_ASSETS_DIR) / "layout")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    std::ifstream in(std::filesystem::path(BC_BINARY_DIR) / "packages" / (name + ".json"));
    ASSERT_TRUE(in) << name << " is not built";
    auto doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << name;
    ++packages;
    for (const auto& [symbol, def] : doc["symbols"].items()) {
      if (!def.contains("look")) continue;
      for (const auto& item : def["look"]) {
        if (item.contains("picture") && pictures.available()) {
          EXPECT_NE(pictures.render(item["picture"].get<std::string>(), 40, 40), nullptr)
              << name << "." << symbol << ": the picture font has no " << item["picture"].get<std::string>();
        }
        if (!item.contains("caption")) continue;
        const std::string text = item["caption"].get<std::string>();
        const double size = item.value("size", 12.0);
        const double width = item["box"][2].get<double>();
        EXPECT_GE(size, 12) << name << "." << symbol << ": '" << text << "'";
        EXPECT_LE(font.measure(text, size).width, width + 1) << name << "." << symbol << ": '" << text << "' runs outside its box";
      }
    }
  }
  EXPECT_GT(packages, 0);
}

}  // namespace
}  // namespace bc::test
