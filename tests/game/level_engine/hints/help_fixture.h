// A level with hint buttons and two skippable puzzles on a stage under the stand-in shell: the
// small package Fixture_HelpLevel beside this file (level 1's engine with hint buttons
// "mcHint_01" and "mcHint_02" on "main1", the puzzle close-ups "zoom61" and "zoom62" on "main2",
// their result scenes "zoom18" and "zoom24", and level 1's help table), and the common help views
// of the common UI package (hint button face, skip and walkthrough buttons and dialogs).
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/game/level_engine/level_fixture.h"
#include "tests/game/panels/panel_fixture.h"

namespace bc::test {

struct LevelHelpStage : LevelStage {
  LevelHelpStage() {
    const std::filesystem::path views = std::filesystem::path(BC_ASSETS_DIR) / "packages" / "Lumo_CommonUi" / "symbols";
    nlohmann::json doc = {{"name", "Fixture_HelpViews"}, {"root", "hint_mc"}, {"symbols", nlohmann::json::object()}};
    for (const char* s : {"hint_mc", "Help_CoinBadge", "btnskip", "SkipCountBadge", "PuzzleBase", "btnvideo",
                          "Help_VideoBadge", "Puzzleskip", "Videoskip", "Btn_Yes", "Help_BtnNo"}) {
      doc["symbols"][s] = readSymbolFile(views / (std::string(s) + ".json"));
    }
    auto help = parsePackage(doc.dump(), "Fixture_HelpViews", classes);
    EXPECT_TRUE(help.ok()) << (help.ok() ? "" : help.error());
    if (help.ok()) {
      EXPECT_TRUE(domain.define(help.value()).ok());
    }
    // The level under test in place of the shipped level 1.
    loadLevel(std::filesystem::path(BC_TEST_DATA_DIR).parent_path() / "game" / "level_engine" / "hints" / "Fixture_HelpLevel.json",
              "Fixture_HelpLevel");
  }

  void hosted(bool on) { CommonCode::getInstance()->isMobilePlatform = on; }
  std::size_t count(const std::string& call) const {
    return static_cast<std::size_t>(std::count(host.calls.begin(), host.calls.end(), call));
  }
  MovieClip& container() { return *dynamic_cast<MovieClip*>(childAtPath(engine(), "mcHintContainer")); }
  // The level save object's record (a new game replaces it).
  RecordPtr saveRecord() { return engine().save().data; }
};

}  // namespace bc::test
