/*
 * Checks the two forms of the level result view: frame 1 when it is left alone, and frame 2 with
 * score and stars once showResult is called. After that call a test runs the loop past the star
 * animation and reads which star parts are visible. Views from earlier rounds are cleared from the
 * level before the next is placed.
 */
#include "panels/views/game_cong.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/display/text_field.h"
#include "tests/game/panels/views/view_fixture.h"

namespace bc {
namespace {

struct CongView : test::ViewStage {
  std::shared_ptr<fgameCong> cong() {
    auto holder = std::make_shared<MovieClip>();
    holder->setName("congUI");
    return placed<fgameCong>("fgameCong", holder);
  }
  static std::string textOf(const DisplayContainer& in, const char* name) {
    auto* t = dynamic_cast<TextField*>(in.childByName(name));
    return t != nullptr ? t->text() : "<none>";
  }
};

TEST_F(CongView, AloneItStopsOnTheFormOfALevelRunByItself) {
  auto view = cong();
  ASSERT_TRUE(view);
  loop.advance(1000);
  EXPECT_EQ(view->currentFrame(), 1);
  EXPECT_TRUE(tap(*view, {"playagnbtn"}));
  EXPECT_NE(view->childByName("score2"), nullptr);
  EXPECT_EQ(view->childByName("next_btn"), nullptr);
}

TEST_F(CongView, UnderTheShellItShowsTheScoreTheStarsEarnedAndBothButtons) {
  struct Case {
    std::int32_t score;
    int stars;
    bool second, third;
  };
  // The score is only displayed; the star count picks the parts. With 2 stars, st2 is visible and
  // st3 is not.
  for (Case c : {Case{1000, 1, false, false}, Case{3000, 2, true, false}, Case{5000, 3, true, true}}) {
    SCOPED_TRACE(c.stars);
    auto view = cong();
    ASSERT_TRUE(view);
    view->showResult(c.score, c.stars, true);
    EXPECT_EQ(view->currentFrame(), 2);
    EXPECT_EQ(textOf(*view, "score1"), std::to_string(c.score));
    loop.advance(3000);  // long enough for the whole star animation
    MovieClip* star = view->starClip();
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(shown(star));
    EXPECT_FALSE(star->isPlaying());
    // The clip stops on the same label for every count, so the label cannot tell one star from
    // three; only the parts' visibility can.
    EXPECT_EQ(star->currentLabel(), "s4");
    EXPECT_TRUE(shown(star->childByName("st1")));
    EXPECT_EQ(shown(star->childByName("st2")), c.second);
    EXPECT_EQ(shown(star->childByName("st3")), c.third);
    EXPECT_EQ(view->currentFrame(), 2);
    for (const char* button : {"next_btn", "playagnbtn1"}) {
      SCOPED_TRACE(button);
      EXPECT_TRUE(tap(*view, {button}));
    }
    ASSERT_NE(view->childByName("mccs"), nullptr);
    EXPECT_NE(view->childByName("mccs")->asContainer(), nullptr);
    level->removeAllChildren();
  }
}

TEST_F(CongView, AfterAPaidSkipTheStarsAreHiddenOnTheirFirstFrame) {
  auto view = cong();
  ASSERT_TRUE(view);
  // With false as the last argument the 3 stars are not shown and their clip never leaves frame 1,
  // yet the score is still written.
  view->showResult(5000, 3, false);
  loop.advance(3000);
  MovieClip* star = view->starClip();
  ASSERT_NE(star, nullptr);
  EXPECT_FALSE(shown(star));
  EXPECT_EQ(star->currentFrame(), 1);
  EXPECT_EQ(textOf(*view, "score1"), "5000");
}

TEST_F(CongView, AStarCountOutOfRangeShowsTheNearestCount) {
  // 0 ends like one star, with st2 and st3 hidden, and 7 ends like three, with both visible.
  for (auto [stars, second, third] : {std::tuple{0, false, false}, std::tuple{7, true, true}}) {
    SCOPED_TRACE(stars);
    auto view = cong();
    ASSERT_TRUE(view);
    view->showResult(300, stars, true);
    loop.advance(3000);
    MovieClip* star = view->starClip();
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->currentLabel(), "s4");
    EXPECT_EQ(shown(star->childByName("st2")), second);
    EXPECT_EQ(shown(star->childByName("st3")), third);
    level->removeAllChildren();
  }
}

}  // namespace
}  // namespace bc
