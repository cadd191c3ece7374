// The rating prompt in the running shell: the map's face and its two follow-ups, the milestone face
// of a finished level and its buttons, the flags they save and the rating page they open.
#include <gtest/gtest.h>

#include "panels/popups/rate_us.h"
#include "progress/level_completion.h"
#include "shell/rating/rating_prompt.h"
#include "tests/game/shell/screens_fixture.h"

namespace bc::testing {
namespace {

const std::string kRatedAtLevel5 = "event([Brindlecove-Rate ],[5 Rated],-,-,-)";

class RatingPromptTest : public ScreensFixture {
 protected:
  // The shell on the level map (which makes the prompt), the player never asked before.
  void toMap(const std::function<void(ShellState&)>& before = {}) {
    toTitle(before);
    shell().showScreen("gameselection1");
    ASSERT_NE(prompt(), nullptr);
  }
  MovieClip* prompt() { return shell().screens().RateMc.get(); }
  DisplayObject* button(std::string_view name) { return prompt()->childByName(name); }
  // The completion of `level` reported while the map's prompt is the last one made.
  void finish(int level) {
    shell().state().ssst = level;
    ASSERT_TRUE(shell().completion().shared_object(level));
  }
  bool shownOn(int frame) {
    return prompt()->visible() && prompt()->currentFrame() == frame;
  }
  bool hiddenAtRest() { return !prompt()->visible() && prompt()->x() == 0 && prompt()->y() == 0; }
  bool savedNotRated() {
    const RecordPtr& record = shell().state().sharedobj3;
    return record && record->get("NotRated").toBoolean();
  }
};

TEST_F(RatingPromptTest, TheMilestoneFaceSlidesInAndItsRateButtonRatesOnceForGood) {
  toMap();
  finish(5);
  ASSERT_TRUE(shownOn(RatingPrompt::kMilestoneFrame));
  EXPECT_EQ(prompt()->y(), 0);
  loop.advance(400);
  EXPECT_EQ(prompt()->y(), 584);
  EXPECT_TRUE(shell().state().sharedobj3->get("RateConfirm").toBoolean());
  // Shown a second time (a replay of the milestone level) before any answer: one tap acts once.
  finish(5);
  ASSERT_TRUE(tap(button("yes_btn3")));
  EXPECT_TRUE(hiddenAtRest());
  EXPECT_TRUE(shell().state().NotRated);
  EXPECT_TRUE(savedNotRated());
  EXPECT_EQ(analytics.log.count(kRatedAtLevel5), 1u);
  EXPECT_EQ(rating.log.count("openRatingPage()"), 1u);
  // No prompt of any kind comes again: not at the next milestone, not on the map.
  finish(15);
  EXPECT_FALSE(prompt()->visible());
  shell().state().PromoStart = true;
  shell().state().PromoSkipVar1 = false;
  shell().showScreen("title1");
  shell().showScreen("gameselection1");
  EXPECT_EQ(prompt()->currentFrame(), 1);
  EXPECT_EQ(prompt()->y(), 0);
  EXPECT_FALSE(shell().state().PromoSkipVar1);
}

// The milestone comes while the level screen shows its completion: the map's prompt is still there.
TEST_F(RatingPromptTest, TheMilestoneFaceShowsOverTheLevelScreen) {
  toMap();
  shell().showScreen("game page");
  ASSERT_EQ(label(), "game page");
  finish(5);
  EXPECT_TRUE(prompt()->onStage());
  EXPECT_TRUE(shownOn(RatingPrompt::kMilestoneFrame));
  loop.advance(400);
  EXPECT_TRUE(tap(button("RemainLater")));
  EXPECT_TRUE(hiddenAtRest());
}

TEST_F(RatingPromptTest, NoThanksOnTheMilestoneFaceEndsThePromptsWithoutTheRatingPage) {
  toMap();
  finish(25);
  ASSERT_TRUE(tap(button("NotReally3")));
  EXPECT_TRUE(hiddenAtRest());
  EXPECT_TRUE(savedNotRated());
  EXPECT_FALSE(rating.log.contains("openRatingPage()"));
  EXPECT_FALSE(analytics.log.contains("event([Brindlecove-Rate ],[25 Rated],-,-,-)"));
  finish(35);
  EXPECT_FALSE(prompt()->visible());
}

TEST_F(RatingPromptTest, LaterOnlyHidesTheMilestoneFaceAndTheNextMilestoneAsksAgain) {
  toMap();
  finish(5);
  ASSERT_TRUE(tap(button("RemainLater")));
  EXPECT_TRUE(hiddenAtRest());
  EXPECT_FALSE(shell().state().NotRated);
  finish(6);
  EXPECT_FALSE(prompt()->visible());
  finish(15);
  EXPECT_TRUE(shownOn(RatingPrompt::kMilestoneFrame));
  ASSERT_TRUE(tap(button("yes_btn3")));
  EXPECT_TRUE(savedNotRated());
}

// The map's face: "yes" leads to face 2, "not really" to face 3; each second face's "no thanks"
// only hides, so the map asks no more but the milestone faces go on.
class RatingDeclineTest : public RatingPromptTest {
 protected:
  void declineAfter(const char* first, int then, const char* decline) {
    toMap([](ShellState& s) { s.PromoStart = true; });
    ASSERT_TRUE(shownOn(RatingPrompt::kAskFrame));
    loop.advance(400);
    ASSERT_TRUE(tap(button(first)));
    EXPECT_TRUE(shownOn(then));
    EXPECT_EQ(prompt()->y(), 0);
    loop.advance(400);
    EXPECT_EQ(prompt()->y(), 584);
    ASSERT_TRUE(tap(button(decline)));
    EXPECT_TRUE(hiddenAtRest());
    EXPECT_FALSE(shell().state().NotRated);
    EXPECT_FALSE(savedNotRated());
    EXPECT_TRUE(shell().state().PromoSkipVar1);
    EXPECT_TRUE(shell().state().sharedobj3->get("PromoSkipVar1").toBoolean());
    finish(5);
    EXPECT_TRUE(shownOn(RatingPrompt::kMilestoneFrame));
  }
};

TEST_F(RatingDeclineTest, NoThanksOnTheRateFace) { declineAfter("yes_btn", RatingPrompt::kRateFrame, "NotReally1"); }
TEST_F(RatingDeclineTest, NoThanksOnTheLaterFace) { declineAfter("NotReally", RatingPrompt::kLaterFrame, "NotReally2"); }

TEST_F(RatingPromptTest, WithoutARatingServiceAgreeingStillSavesTheAnswer) {
  rating.supported = false;
  toMap([](ShellState& s) { s.PromoStart = true; });
  ASSERT_TRUE(tap(button("NotReally")));
  ASSERT_TRUE(tap(button("yes_btn2")));
  EXPECT_TRUE(savedNotRated());
  EXPECT_FALSE(rating.log.contains("openRatingPage()"));
}

TEST_F(RatingPromptTest, TheSettingsRateButtonOpensThePageWithoutAnsweringThePrompt) {
  toTitle();
  shell().rateusFun();
  EXPECT_EQ(rating.log.count("openRatingPage()"), 1u);
  EXPECT_FALSE(shell().state().NotRated);
}

TEST_F(RatingPromptTest, AMilestoneWithNoPromptOnScreenShowsNothingAndLosesNothing) {
  // The title has never made a prompt: the milestone is noted and the completion still recorded.
  toTitle();
  shell().state().ssst = 5;
  ASSERT_TRUE(shell().completion().shared_object(5));
  EXPECT_EQ(shell().screens().RateMc, nullptr);
  EXPECT_TRUE(shell().state().sharedobj3->get("RateConfirm").toBoolean());
  EXPECT_FALSE(shell().state().NotRated);
  EXPECT_EQ(shell().state().G_count, 1);
}

}  // namespace
}  // namespace bc::testing
