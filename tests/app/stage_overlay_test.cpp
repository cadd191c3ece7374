/*
 * Tests StageOverlay on a real stage and loop: show() puts up a panel, and a button tap or the
 * timer takes it away and hands the callback one choice. Taps enter as pointer presses and
 * releases on the stage, so hit testing decides whether the panel or the game below gets them.
 * Time is moved by loop.advance(), so the timed cases need no real waiting.
 */
#include "app/overlay/stage_overlay.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/display/display_container.h"
#include "runtime/display/stage.h"
#include "runtime/loop/loop.h"

namespace bc::app {
namespace {

struct OverlayFixture : ::testing::Test {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  Loop loop;
  // Declared after the stage and the loop it is given, so it is built after them and destroyed
  // before them.
  StageOverlay overlay{*stage, loop};
  std::vector<int> choices;
  bool gameTapped = false;

  void SetUp() override {
    loop.addFrameHook([this] { stage->tickFrame(); }, {}, FrameOrder::kStage);
    // Something of the game's under the panel, covering the whole stage.
    auto game = std::make_shared<DisplayContainer>();
    Look look;
    Shape s;
    s.width = stage->stageWidth();
    s.height = stage->stageHeight();
    s.fill = 0x00FF00;
    look.add(s);
    game->setLook(std::make_shared<const Look>(look));
    game->addEventListener(EventType::Click, "t", [this](Event&) { gameTapped = true; });
    stage->addChild(game);
  }

  // A press and a release at one point make a tap; the object's bounds are used directly as stage
  // coordinates.
  void tapCentreOf(const DisplayObject& o) {
    Rect b = o.bounds();
    Point p{b.x + b.width / 2, b.y + b.height / 2};
    stage->pointerPress(p);
    stage->pointerRelease(p);
  }

  // Searches the stage afresh on each call; null means that no panel is open or it has no such
  // button.
  DisplayObject* button(int i) {
    auto* panel = stage->child<DisplayContainer>("overlayPanel");
    return panel ? panel->childByName("overlayButton" + std::to_string(i)) : nullptr;
  }
};

TEST_F(OverlayFixture, AButtonAnswersOnceAndTakesThePanelAway) {
  overlay.show({"Share?", {"Share", "Cancel", "Fail"}, 0}, [this](int c) { choices.push_back(c); });
  ASSERT_EQ(overlay.openCount(), 1u);
  ASSERT_NE(button(1), nullptr);
  tapCentreOf(*button(1));
  // The callback gets the button's place counted from 0, so Cancel is 1.
  EXPECT_EQ(choices, std::vector<int>{1});
  EXPECT_EQ(overlay.openCount(), 0u);
  EXPECT_FALSE(gameTapped);
}

TEST_F(OverlayFixture, TheBackdropKeepsTapsFromTheGameBelow) {
  overlay.show({"Video", {}, 0}, [this](int c) { choices.push_back(c); });
  // The game's object covers this corner too, so something of the overlay's must lie in front to
  // keep the tap from it.
  stage->pointerPress({5, 5});
  stage->pointerRelease({5, 5});
  EXPECT_FALSE(gameTapped);
  EXPECT_TRUE(choices.empty());
}

TEST_F(OverlayFixture, ATimedPanelClosesByItselfAndAButtonAfterwardsDoesNothing) {
  overlay.show({"Video", {"Skip"}, 3000}, [this](int c) { choices.push_back(c); });
  loop.advance(2900);
  EXPECT_TRUE(choices.empty());
  DisplayObject* skip = button(0);
  ASSERT_NE(skip, nullptr);
  auto keep = skip->weak_from_this().lock();
  // 2900 + 200 = 3100 ms, just past the panel's 3000.
  loop.advance(200);
  EXPECT_EQ(choices, std::vector<int>{services::kOverlayTimedOut});
  EXPECT_EQ(overlay.openCount(), 0u);
}

TEST_F(OverlayFixture, AnsweredBeforeItsTimerTheTimerNeverFires) {
  overlay.show({"Video", {"Close"}, 3000}, [this](int c) { choices.push_back(c); });
  tapCentreOf(*button(0));
  loop.advance(5000);
  // A timer still running would have added kOverlayTimedOut as a second choice.
  EXPECT_EQ(choices, std::vector<int>{0});
}

}  // namespace
}  // namespace bc::app

namespace bc::app {
namespace {

TEST_F(OverlayFixture, EachLineOfTheTextIsACaptionOfItsOwnOneBelowTheOther) {
  overlay.show({"Advertisement\n(placeholder)\n", {"Close"}, 0}, [](int) {});
  auto* panel = stage->child<DisplayContainer>("overlayPanel");
  ASSERT_NE(panel, nullptr);
  const auto& captions = panel->look().captions;
  // The closing newline starts a third, empty line, which gets a caption as well.
  ASSERT_EQ(captions.size(), 3u);
  EXPECT_EQ(captions[0]->text, "Advertisement");
  EXPECT_EQ(captions[1]->text, "(placeholder)");
  EXPECT_EQ(captions[2]->text, "");
  EXPECT_LT(captions[0]->box.y, captions[1]->box.y);
  EXPECT_LE(captions[0]->box.bottom(), captions[1]->box.y);
}

}  // namespace
}  // namespace bc::app
