// Each dial lock's code is read by the player somewhere: on the clue the lock waits for and in
// the lock's hint picture. Both are art, so a changed code in the members table must change them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/game/levels/package_text.h"

namespace bc::test {
namespace {

const std::filesystem::path kPackage = std::filesystem::path(BC_ASSETS_DIR) / "packages" / "Caskel_1";

// The lock's dial faces joined by `separator` ("2 1 2 1").
std::string codeOf(const std::string& lock, const std::string& separator) {
  const nlohmann::json members = readJson(kPackage / "tables" / "members.json");
  std::string code;
  for (const auto& face : members.at(lock).at("dials")) {
    code += (code.empty() ? "" : separator) + std::to_string(face.get<int>());
  }
  return code;
}

TEST(Level1Clues, EveryLockCodeIsShownByItsClueAndItsHintPicture) {
  struct Case {
    const char* lock;       // the dial set's member symbol
    const char* clue;       // where the player reads the code
    int hintFrame;          // the lock's hint picture in the hint container
  };
  const Case cases[] = {
      {"M_zoom19_mc6", "M_iner2_battery", 7},
      {"M_iner5_mc7", "M_iner4_board", 15},
      {"M_zoom23_mc3", "Tip_pic_iner6", 9},
      {"M_zoom25_mc4", "M_iner7_box", 10},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(showsText(kPackage, c.clue, codeOf(c.lock, " "))) << c.clue << " does not show the code of " << c.lock;
    EXPECT_TRUE(showsText(kPackage, "HintHolder", codeOf(c.lock, " - "), c.hintFrame))
        << "hint picture " << c.hintFrame << " does not name the code of " << c.lock;
  }
}

}  // namespace
}  // namespace bc::test
