// The touch scroller on virtual time: hold area, following, pulling past the ends, the glide after
// a release and the "moved" report, under the settings each screen of the game uses.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/display/display_object.h"
#include "runtime/loop/loop.h"
#include "runtime/scroller/touch_scroller.h"

namespace bc {
namespace {

class ScrollerTest : public ::testing::Test {
 protected:
  // A vertical column of 1500 px shown through 500 px, as the inventory's.
  ScrollerTest() {
    ScrollerSettings s = DefaultScrollerSettings();
    s.durationSeconds = 0.2;
    s.holdAreaPx = 15;
    scroller = std::make_unique<TouchScroller>(loop, s);
    scroller->setContent(column, [this] { return height; });
  }
  // A drag along y in `steps` moves of `dy` each, `msEach` apart.
  void drag(double fromY, double dy, int steps, double msEach) {
    scroller->press(100, fromY);
    for (int i = 1; i <= steps; ++i) {
      loop.advance(msEach);
      scroller->move(100 + i, fromY + dy * i);  // sideways wobble is ignored
    }
  }
  void settle() { loop.advance(2000); }

  Loop loop;
  DisplayObjectPtr column = std::make_shared<DisplayObject>();
  double height = 1500;
  std::unique_ptr<TouchScroller> scroller;
};

TEST_F(ScrollerTest, ContentFollowsOnlyAfterTheHoldAreaAndWithoutAJump) {
  scroller->press(100, 300);
  scroller->move(100, 290);  // 10 px: inside the 15 px hold area
  EXPECT_EQ(column->y(), 0);
  EXPECT_FALSE(scroller->moved());
  scroller->move(100, 280);  // 20 px: 5 px past the hold area
  EXPECT_EQ(column->y(), -5);
  EXPECT_TRUE(scroller->moved());
  EXPECT_TRUE(scroller->isMovedV());
  EXPECT_FALSE(scroller->isMovedH());
}

TEST_F(ScrollerTest, ReleaseAfterAQuickDragGlidesOnAndSettlesWithinBounds) {
  drag(400, -20, 5, 10);  // 2 px per ms upwards
  double atRelease = column->y();
  scroller->release();
  EXPECT_TRUE(scroller->gliding());
  loop.advance(100);
  EXPECT_LT(column->y(), atRelease);  // carried on the way it was thrown
  settle();
  EXPECT_FALSE(scroller->gliding());
  EXPECT_GE(column->y(), -1000);
  EXPECT_LE(column->y(), 0);
  EXPECT_TRUE(scroller->moved());  // still true after the release, for the tap that ends it
}

TEST_F(ScrollerTest, HardFlingStopsAtTheEndAndSlowReleaseStaysPut) {
  drag(450, -90, 10, 10);  // a hard throw towards the end
  scroller->release();
  settle();
  EXPECT_DOUBLE_EQ(column->y(), -1000);
  // The finger stops for a while before lifting: no glide.
  drag(100, 30, 3, 10);
  double y = column->y();
  loop.advance(300);
  scroller->release();
  settle();
  EXPECT_EQ(column->y(), y);
}

TEST_F(ScrollerTest, PulledPastTheTopComesBackOnRelease) {
  drag(100, 60, 5, 20);  // down by 300 px from the top: pulled past the end
  EXPECT_GT(column->y(), 0);
  EXPECT_LE(column->y(), 250);  // half speed, at most half the visible height
  scroller->release();
  settle();
  EXPECT_EQ(column->y(), 0);
}

TEST_F(ScrollerTest, StickyContentStopsAtItsEndsWhileDragged) {
  ScrollerSettings s = scroller->settings();
  s.stickTouch = true;
  scroller->setSettings(s);
  drag(100, 60, 5, 20);
  EXPECT_EQ(column->y(), 0);
  EXPECT_FALSE(scroller->moved());  // pressed against the end: nothing moved
}

TEST_F(ScrollerTest, TapWithoutMovementReportsNotMovedAndANewPressClearsTheReport) {
  drag(400, -40, 3, 10);
  scroller->release();
  EXPECT_TRUE(scroller->moved());
  settle();
  scroller->press(100, 200);
  EXPECT_FALSE(scroller->moved());
  scroller->move(100, 205);
  scroller->release();
  EXPECT_FALSE(scroller->moved());
}

TEST_F(ScrollerTest, ContentThatShrinksSettlesInsideItsNewBounds) {
  drag(450, -90, 10, 10);
  scroller->release();
  settle();
  ASSERT_EQ(column->y(), -1000);
  height = 700;  // cells removed: the column can now move 200 px only
  drag(100, -30, 3, 10);
  scroller->release();
  settle();
  EXPECT_EQ(column->y(), -200);
  height = 300;  // shorter than the visible area: it rests at the start
  scroller->press(0, 0);
  scroller->release();
  drag(100, -50, 3, 10);
  scroller->release();
  settle();
  EXPECT_EQ(column->y(), 0);
}

TEST_F(ScrollerTest, ContentGoneOrEndedMidGestureIsHarmless) {
  drag(400, -40, 3, 10);
  scroller->release();
  column.reset();  // the page is taken down during the glide
  settle();
  scroller->press(0, 0);
  scroller->move(0, -100);
  scroller->release();
  EXPECT_FALSE(scroller->dragging());
  EXPECT_FALSE(scroller->gliding());

  auto page = std::make_shared<DisplayObject>();
  scroller->setContent(page, [] { return 2000.0; });
  drag(400, -40, 3, 10);
  scroller->release();
  page->lifetime().end();
  settle();
  EXPECT_FALSE(scroller->gliding());
}

TEST_F(ScrollerTest, ScrollerDestroyedMidGlideLeavesNoHookBehind) {
  drag(400, -40, 3, 10);
  scroller->release();
  scroller.reset();
  settle();  // the glide's hook must not reach the dead scroller
  SUCCEED();
}

TEST_F(ScrollerTest, IgnoresMovesAndReleasesWithoutAPressAndPressesWithoutContent) {
  scroller->move(0, -500);
  scroller->release();
  EXPECT_EQ(column->y(), 0);
  TouchScroller empty(loop);
  empty.press(0, 0);
  EXPECT_FALSE(empty.dragging());
}

struct UserCase {
  std::string screen;
  ScrollerSettings settings;
  double contentSize;
};

ScrollerSettings make(ScrollAxis axis, double seconds, double hold, bool sticky, double w, double h,
                      double pctH = 0, double pctV = 0) {
  ScrollerSettings s = DefaultScrollerSettings();
  s.axis = axis;
  s.ease = Ease::ExpoOut;
  s.durationSeconds = seconds;
  s.holdAreaPx = hold;
  s.stickTouch = sticky;
  s.boundsWidth = w;
  s.boundsHeight = h;
  s.startPercentH = pctH;
  s.startPercentV = pctV;
  return s;
}

TEST(ScrollerUsers, EveryScreensSettingsDragFlingAndSettleInBounds) {
  using A = ScrollAxis;
  const UserCase users[] = {
      {"inventory column", make(A::Vertical, 0.2, 15, false, 800, 500), 1400},
      {"news page", make(A::Vertical, 0.8, 10, false, 780, 440), 1200},
      {"help-pack strip", make(A::Vertical, 0.8, 10, false, 800, 320), 900},
      {"mission list", make(A::Vertical, 0.8, 8, false, 565, 350), 3000},
      {"second map", make(A::Horizontal, 0.8, 10, false, 800, 375), 2400},
      {"frame gallery", make(A::Horizontal, 0.8, 10, true, 580, 450, 0, 25), 1100},
      {"story page", make(A::Vertical, 0.8, 10, false, 500, 1000), 2500},
  };
  for (const auto& u : users) {
    SCOPED_TRACE(u.screen);
    Loop loop;
    auto content = std::make_shared<DisplayObject>();
    content->setX(40);
    content->setY(60);
    TouchScroller scroller(loop, u.settings);
    scroller.setContent(content, [&] { return u.contentSize; });
    const bool vertical = u.settings.axis == A::Vertical;
    auto pos = [&] { return vertical ? content->y() : content->x(); };
    const double start = vertical ? 60 : 40;
    const double viewport = vertical ? u.settings.boundsHeight : u.settings.boundsWidth;
    EXPECT_EQ(pos(), start);
    EXPECT_EQ(vertical ? content->x() : content->y(), vertical ? 40 : 60);  // the other axis stays

    // Just inside the hold area nothing moves.
    double hold = u.settings.holdAreaPx;
    scroller.press(300, 300);
    scroller.move(vertical ? 300 : 300 - (hold - 1), vertical ? 300 - (hold - 1) : 300);
    EXPECT_EQ(pos(), start);
    EXPECT_FALSE(scroller.moved());
    // A quick throw towards the end.
    for (int i = 1; i <= 6; ++i) {
      loop.advance(10);
      double d = 300 - 40.0 * i;
      scroller.move(vertical ? 300 : d, vertical ? d : 300);
    }
    EXPECT_TRUE(vertical ? scroller.isMovedV() : scroller.isMovedH());
    scroller.release();
    loop.advance(3000);
    EXPECT_LE(pos(), start);
    EXPECT_GE(pos(), start - (u.contentSize - viewport));
    EXPECT_LT(pos(), start);
  }
}

}  // namespace
}  // namespace bc
