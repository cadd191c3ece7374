// The engine table's and scene table's rules that a level of data alone relies on: the items spent
// after every pickup, the finishing flag, and a scene's hint rules and spent items, as read from a
// package's tables.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "level_engine/level_config.h"

namespace bc {
namespace {

Value tables(const char* scenes) {
  return valueFromJson(nlohmann::ordered_json::parse(std::string(R"({"engine": {"level": 3, "lastFrameNo": 25,
      "consumedOnPickup": [{"flag": "obj_taken6", "frame": 2}], "completeWhen": "i_hit27"}, "scenes": )") +
                                                     scenes + "}"));
}

TEST(LevelConfigRules, TheEngineTableNamesTheItemsSpentAfterAPickupAndTheFinishingFlag) {
  auto c = readLevelConfig(tables("{}"));
  ASSERT_TRUE(c.ok()) << c.error();
  ASSERT_EQ(c.value().consumedOnPickup.size(), 1u);
  EXPECT_EQ(c.value().consumedOnPickup[0].flag, "obj_taken6");
  EXPECT_EQ(c.value().consumedOnPickup[0].frame, 2);
  EXPECT_EQ(c.value().completeWhen, "i_hit27");
  // A level without them spends nothing and never finishes by a flag.
  auto plain = readLevelConfig(valueFromJson(nlohmann::ordered_json::parse(R"({"engine": {"level": 1, "lastFrameNo": 25}})")));
  ASSERT_TRUE(plain.ok());
  EXPECT_TRUE(plain.value().consumedOnPickup.empty());
  EXPECT_TRUE(plain.value().completeWhen.empty());
}

TEST(LevelConfigRules, AScenesHintRulesReadTheirTestsAndItsSpentItems) {
  auto c = readLevelConfig(tables(R"({"zoom10": {"back": "main2",
      "hints": {"mcHint_04": ["puzzlesolved7", "!puzzlesolved1"], "mcHint_11": {"until": ["i_hit18", "i_hit19"]}}},
      "main4": {"removes": [{"flag": "puzzlesolved2", "frame": 15}, {"flag": "puzzlesolved3", "frame": 19}]}})"));
  ASSERT_TRUE(c.ok()) << c.error();
  const SceneDef& lock = c.value().scenes.at("zoom10");
  ASSERT_EQ(lock.hints.size(), 2u);
  const SceneHint& clue = lock.hints[0].name == "mcHint_04" ? lock.hints[0] : lock.hints[1];
  const SceneHint& slides = lock.hints[0].name == "mcHint_04" ? lock.hints[1] : lock.hints[0];
  ASSERT_EQ(clue.whileSet.size(), 2u);
  EXPECT_EQ(clue.whileSet[0].flag, "puzzlesolved7");
  EXPECT_TRUE(clue.whileSet[0].wanted);
  EXPECT_EQ(clue.whileSet[1].flag, "puzzlesolved1");
  EXPECT_FALSE(clue.whileSet[1].wanted);
  EXPECT_TRUE(clue.until.empty());
  EXPECT_TRUE(slides.whileSet.empty());
  ASSERT_EQ(slides.until.size(), 2u);
  EXPECT_EQ(slides.until[1].flag, "i_hit19");
  const SceneDef& room = c.value().scenes.at("main4");
  ASSERT_EQ(room.removes.size(), 2u);
  EXPECT_EQ(room.removes[1].flag, "puzzlesolved3");
  EXPECT_EQ(room.removes[1].frame, 19);
}

}  // namespace
}  // namespace bc
