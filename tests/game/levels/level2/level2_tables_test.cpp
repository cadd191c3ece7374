// Level 2's package against what the level must be: the names its items show, where each scene's
// back button leads, and the codes the player reads (the code lock's on the chess board, the wheel
// pairs on the clue paper), which are art and must change with the tables.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/game/levels/package_text.h"

#include "tests/game/levels/level2/level2_fixture.h"

namespace bc::test {
namespace {

const std::filesystem::path kPackage = std::filesystem::path(BC_ASSETS_DIR) / "packages" / "Caskel_2";


struct Level2Tables : Level2Stage {};

TEST_F(Level2Tables, EveryItemShowsItsNameAndTheEmptyCellNone) {
  const char* names[] = {"Stone", "Stone", "Chess Piece", "Chess Piece", "Hand Bag", "Hammer", "Gas Pipe", "Knife",
                         "Gas", "Volve", "Axe", "Tape", "key", "Cutter", "Box", "Chess Piece", "Clue Paper", "Key",
                         "Key", "Anchor", "Lever", "Chess piece", "Chess piece"};
  newGame();
  for (int frame = 1; frame <= 23; ++frame) EXPECT_EQ(engine().config().itemName(frame), names[frame - 1]) << frame;
  EXPECT_EQ(engine().config().itemName(24), "");
  EXPECT_EQ(engine().LastFNo, 24);
}

TEST_F(Level2Tables, EveryCloseUpLeadsBackToItsRoomAndInnerWindowsKeepThePlaceTheyOpenedFrom) {
  const std::pair<const char*, const char*> closeUps[] = {
      {"zoom1", "main1"},  {"zoom2", "main1"},  {"zoom3", "main1"},  {"zoom4", "main2"},  {"zoom5", "main2"},
      {"zoom6", "main2"},  {"zoom7", "main2"},  {"zoom8", "main3"},  {"zoom9", "main3"},  {"zoom10", "main3"},
      {"zoom11", "main3"}, {"zoom12", "main4"}, {"zoom13", "main4"}, {"zoom14", "main1"}, {"zoom15", "main1"},
      {"zoom16", "main3"}, {"zoom17", "main4"}, {"zoom18", "main1"}, {"zoom19", "main1"}, {"zoom20", "main1"},
      {"zoom24", "main1"}, {"zoom25", "main1"}, {"zoom26", "main1"}, {"zoom21", "main4"}, {"zoom22", "main3"},
      {"zoom23", "main2"}, {"zoom28", "main3"}, {"zoom29", "main4"}, {"zoom30", "main4"}, {"zoom61", "main3"},
      {"zoom62", "main4"}};
  newGame();
  for (const auto& [scene, parent] : closeUps) {
    go("main1");
    go(scene);
    EXPECT_EQ(engine().backFrame, parent) << scene;
    EXPECT_EQ(d().currentlabel.toText(), scene) << scene << " is where a continued game resumes";
    EXPECT_EQ(saveRecord()->get("saved").toText(), "saved") << scene;
  }
  // The frames the level's own labels name: the passages between the rooms and the exit door.
  EXPECT_EQ(engine().frameOfLabel("zoom20"), 37);
  EXPECT_EQ(engine().frameOfLabel("zoom21"), 41);
  EXPECT_EQ(engine().frameOfLabel("zoom22"), 42);
  // Inner windows are left by their close button: they record nothing and keep the back button's way.
  go("zoom23");
  for (const char* inner : {"iner1", "iner2", "iner3", "iner4", "iner5"}) {
    go(inner);
    EXPECT_EQ(engine().backFrame, "main2") << inner;
    EXPECT_EQ(d().currentlabel.toText(), "zoom23") << inner;
  }
  // A continued game resumes where the label was recorded; the first room records without "saved".
  EXPECT_EQ(engine().config().resumeFrame, 61);
  EXPECT_EQ(engine().frameOfLabel("cong"), 62);
}

TEST(Level2Clues, TheCodeLocksCodeIsOnTheChessBoardAndTheWheelPairsOnTheCluePaper) {
  const nlohmann::json members = readJson(kPackage / "tables" / "members.json");
  const nlohmann::json lock = members.at("M_zoom23_opuz1");
  EXPECT_EQ(lock.at("dials"), nlohmann::json::parse("[5, 2, 4, 3]"));
  EXPECT_TRUE(showsText(kPackage, "M_iner3_board", "5 2 4 3", 2)) << "the complete board shows the code";
  EXPECT_FALSE(showsText(kPackage, "M_iner3_board", "5 2 4 3", 1)) << "an incomplete board does not";
  EXPECT_TRUE(showsText(kPackage, "HintBox_2", "5 2 4 3", 8));
  const nlohmann::json wheels = readJson(kPackage / "tables" / "puzzles.json").at("P_zoom61_wheels");
  EXPECT_EQ(wheels.at("pairs"), nlohmann::json::parse("[[1, 1], [4, 4], [2, 2]]"));
  EXPECT_TRUE(showsText(kPackage, "M_iner5_paper", "1 and 1,  4 and 4,  2 and 2", 8));
  EXPECT_TRUE(showsText(kPackage, "HintBox_2", "1-1, 4-4 and 2-2", 9));
}

}  // namespace
}  // namespace bc::test
