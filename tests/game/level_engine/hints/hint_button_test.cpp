// Hint buttons and the hint container: a hint shown on a tap, hidden on a tap on it, reported to
// the shell once per number in a play of the level, and the tutorial arrows of level 1's pictures.
#include <memory>

#include "help_fixture.h"
#include "level_engine/hints/hint_button.h"
#include "levels/register_level_scripts.h"

namespace bc::test {
namespace {

struct HintTest : LevelHelpStage {
  HintTest() { host.game1 = makeRecord(); }
  ListPtr shown() { return engine().arrShownHint; }
  std::vector<std::int32_t> shownIds() {
    std::vector<std::int32_t> out;
    for (const Value& v : shown()->items) out.push_back(v.toInt32());
    return out;
  }
};

TEST(HintButtonId, TheTwoDigitsAfterThePrefixAreTheNumber) {
  const struct {
    const char* name;
    std::int32_t id;
  } cases[] = {{"mcHint_01", 1}, {"mcHint_07", 7}, {"mcHint_17", 17}, {"mcHint_9", 0}, {"mcHint_x1", 0},
               {"hint_01", 0}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(HintButton::idOf(c.name), c.id) << c.name;
}

TEST_F(HintTest, TheSameHintViewedTwiceIsReportedOnce) {
  newGame();
  EXPECT_FALSE(container().visible());
  tap("mcHint_02");
  tap("mcHintContainer");
  // Hint 1 while the container still stands on another hint's picture.
  tap("mcHint_01");
  EXPECT_TRUE(container().visible());
  EXPECT_EQ(container().currentFrame(), 1);
  EXPECT_EQ(count("reduceHint"), 2u);
  // The shown container lies on top of the scene: a tap anywhere on it hides it.
  tap("mcHintContainer");
  EXPECT_FALSE(container().visible());
  tap("mcHint_01");
  EXPECT_TRUE(container().visible());
  EXPECT_EQ(count("reduceHint"), 2u);
  tap("mcHintContainer");
  tap("mcHint_02");
  EXPECT_EQ(container().currentFrame(), 2);
  EXPECT_EQ(count("reduceHint"), 2u);
  // One list under both names; the save holds a copy of it.
  EXPECT_EQ(shown(), LevelData::of(1).arrShownHint);
  EXPECT_EQ(shownIds(), (std::vector<std::int32_t>{2, 1, 1, 2}));
  const Value saved = saveRecord()->get("arrShownHint");
  ASSERT_TRUE(saved.isList());
  EXPECT_NE(saved.asList(), shown());
  EXPECT_EQ(saved.asList()->items.size(), 4u);
  // The one panel sits once in the container and takes no taps.
  auto* holder = childAtPath(container(), "mcHint")->asContainer();
  EXPECT_EQ(holder->numChildren(), 1u);
  EXPECT_FALSE(engine().hintpanel->mouseEnabled());
}

TEST_F(HintTest, AResumedGameKeepsItsShownHintsAndANewGameForgetsThem) {
  newGame();
  tap("mcHint_01");
  tap("mcHintContainer");
  detach();
  LevelData::of(1).resets();  // the next entry starts from the record alone
  attach();
  engine().gotoAndStop("game");  // continue
  ASSERT_EQ(label(), "main1");
  tap("mcHint_01");
  EXPECT_EQ(count("reduceHint"), 1u);
  tap("mcHintContainer");
  // Start over: the hint counts again.
  detach();
  attach();
  tap("playbt");
  tapObject(*childAtPath(*engine().sharedPopup, "btnPlay"));
  ASSERT_EQ(label(), "main1");
  tap("mcHint_01");
  EXPECT_EQ(count("reduceHint"), 2u);
  EXPECT_EQ(shownIds(), std::vector<std::int32_t>{1});
}

TEST_F(HintTest, ALevelRunByItselfShowsHintsWithoutReportingThem) {
  hosted(false);
  newGame();
  tap("mcHint_02");
  EXPECT_TRUE(container().visible());
  EXPECT_EQ(count("reduceHint"), 0u);
  EXPECT_EQ(shownIds(), std::vector<std::int32_t>{2});
}

TEST_F(HintTest, TheTutorialArrowsShowOnlyWhileTheTutorialRuns) {
  newGame();
  for (const bool tutorialDone : {false, true}) {
    LevelData::of(1).set("skip1", tutorialDone);
    for (const char* hint : {"mcHint_01", "mcHint_02"}) {
      tap(hint);
      const int frame = container().currentFrame();
      DisplayObject* arrow = childAtPath(container(), "ar" + std::to_string(frame));
      ASSERT_NE(arrow, nullptr) << hint;
      EXPECT_EQ(arrow->visible(), !tutorialDone) << hint;
      tap("mcHintContainer");
    }
  }
}

struct HintHook : LevelScript {
  std::shared_ptr<std::vector<std::int32_t>> heard;
  void hintShown(GameMc& engine, std::int32_t id) override {
    // The hint is already recorded and shown when the level hears of it.
    EXPECT_TRUE(childAtPath(engine, "mcHintContainer")->visible());
    heard->push_back(id);
  }
};

TEST_F(HintTest, TheLevelsScriptHearsOfEveryHintShown) {
  auto heard = std::make_shared<std::vector<std::int32_t>>();
  LevelScripts::add(1, [heard] {
    auto s = std::make_unique<HintHook>();
    s->heard = heard;
    return s;
  });
  newGame();
  tap("mcHint_02");
  tap("mcHintContainer");
  tap("mcHint_02");
  EXPECT_EQ(*heard, (std::vector<std::int32_t>{2, 2}));
  // The shipped levels' own scripts again for the tests after this one.
  LevelScripts::add(1, nullptr);
  registerLevelScripts();
}

}  // namespace
}  // namespace bc::test
