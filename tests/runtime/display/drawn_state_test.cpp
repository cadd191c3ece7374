// What the window needs of the display tree to draw only changed frames and to show the hand
// cursor: the change count and the hand under the pointer.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "tests/runtime/display/display_test_support.h"

namespace bc {
namespace {

using testing::boxLook;

// The count belongs to the class, not to one object, so it is read right before and after each
// step. The objects are shared by all cases, and a case starts from what the earlier ones left.
TEST(ChangeCount, EveryChangeADrawingShowsMovesItAndSettingTheSameValueDoesNot) {
  auto parent = std::make_shared<MovieClip>();
  auto clip = std::make_shared<MovieClip>();
  auto text = std::make_shared<TextField>();
  auto other = std::make_shared<MovieClip>();
  parent->addChild(clip);
  parent->addChild(text);
  clip->setLook(boxLook(0, 0, 10, 10));
  // Made once, so that the look case sets the very same object both times; two calls of boxLook
  // would give two different pointers.
  auto bigger = boxLook(0, 0, 20, 20);
  clip->setX(5);
  text->setText("a");
  // The second action need not repeat the first to mean the same. Rotation 450 is 90 after a whole
  // turn, appending an empty string adds nothing, and index 99 for a child that is already last
  // leaves it last. The three child cases depend on their order: the child has to be added before
  // it can be moved, and moved before it is removed.
  struct Case {
    const char* what;
    std::function<void()> change;  // changes what a drawing shows
    std::function<void()> same;    // sets what is already there
  } cases[] = {
      {"x", [&] { clip->setX(6); }, [&] { clip->setX(6); }},
      {"y", [&] { clip->setY(1); }, [&] { clip->setY(1); }},
      {"scaleX", [&] { clip->setScaleX(2); }, [&] { clip->setScaleX(2); }},
      {"scaleY", [&] { clip->setScaleY(2); }, [&] { clip->setScaleY(2); }},
      {"rotation", [&] { clip->setRotation(90); }, [&] { clip->setRotation(450); }},
      {"alpha", [&] { clip->setAlpha(0.5); }, [&] { clip->setAlpha(0.5); }},
      {"visible", [&] { clip->setVisible(false); }, [&] { clip->setVisible(false); }},
      {"look", [&] { clip->setLook(bigger); }, [&] { clip->setLook(bigger); }},
      {"glow", [&] { clip->setFilters({GlowFilter{}}); }, [&] { clip->setFilters({GlowFilter{}}); }},
      {"text", [&] { text->setText("b"); }, [&] { text->setText("b"); }},
      {"append", [&] { text->appendText("c"); }, [&] { text->appendText(""); }},
      {"box", [&] { text->setBox({0, 0, 50, 10}); }, [&] { text->setBox({0, 0, 50, 10}); }},
      {"format", [&] { TextFormat f; f.size = 20; text->setFormat(f); },
       [&] { TextFormat f; f.size = 20; text->setFormat(f); }},
      {"name", [&] { clip->setName("door"); }, [&] { clip->setName("door"); }},
      {"mouseEnabled", [&] { clip->setMouseEnabled(false); }, [&] { clip->setMouseEnabled(false); }},
      {"tap listener", [&] { clip->addEventListener(EventType::Click, "k", [](Event&) {}); },
       [&] { clip->addEventListener(EventType::Click, "k", [](Event&) {}); }},
      {"child added", [&] { parent->addChild(other); }, [&] { parent->addChildAt(other, 99); }},
      {"child order", [&] { parent->setChildIndex(other.get(), 0); }, [] {}},
      {"child removed", [&] { parent->removeChild(other.get()); }, [&] { parent->removeChild(other.get()); }},
  };
  for (const Case& c : cases) {
    const auto before = DisplayObject::changeCount();
    c.change();
    // Only a difference is asked for, not a step of one, so a setter may count more than once for
    // one change.
    EXPECT_NE(DisplayObject::changeCount(), before) << c.what << " changed without counting";
    const auto after = DisplayObject::changeCount();
    c.same();
    EXPECT_EQ(DisplayObject::changeCount(), after) << c.what << " set again counted as a change";
  }
  // What a drawing does not show is no change: dynamic properties, listeners of other events.
  const auto before = DisplayObject::changeCount();
  // Counting these would make the window draw again for game state that has no picture. A Click
  // listener does count, as the tap listener case shows.
  clip->setProp("saved", Value(true));
  clip->addEventListener(EventType::EnterFrame, "tick", [](Event&) {});
  EXPECT_EQ(DisplayObject::changeCount(), before);
}

// Blink shows red on frame 1 and green on frame 2, while Still has one shape with no frame range
// and so looks the same on its four frames.
TEST(ChangeCount, ATimelineMovesItOnlyWhenItsFramesLookDifferent) {
  auto lib = testing::library(R"({
    "Blink": {"frames": 2, "look": [{"rect": [0, 0, 10, 10], "fill": "#ff0000", "frames": [1, 1]},
                                    {"rect": [0, 0, 10, 10], "fill": "#00ff00", "frames": [2, 2]}]},
    "Still": {"frames": 4, "look": [{"rect": [0, 0, 10, 10], "fill": "#0000ff"}]}
  })");
  StagePtr stage = std::make_shared<Stage>();
  auto blink = testing::make(lib, "Blink");
  auto still = testing::make(lib, "Still");
  // Fatal, because the lines below dereference both clips.
  ASSERT_TRUE(blink && still);
  stage->addChild(blink);
  stage->addChild(still);
  blink->stop();
  // Read after the clips are on the stage and blink is stopped, since adding a child counts as a
  // change itself.
  auto before = DisplayObject::changeCount();
  // Ten ticks take the four-frame clip round its loop more than once, so the jump back to its
  // first frame is covered too.
  for (int i = 0; i < 10; ++i) stage->tickFrame();
  EXPECT_TRUE(still->isPlaying());
  EXPECT_EQ(DisplayObject::changeCount(), before) << "a stage of a stopped clip and a looping still one changed";
  blink->play();
  // One tick takes blink from its red frame to its green one, which is a visible change.
  stage->tickFrame();
  EXPECT_NE(DisplayObject::changeCount(), before);
}

// stage > panel (hand cursor on) > label; stage > plain; `cell` takes its children's hits itself.
TEST(HandCursor, ShowsOverAnObjectWithItsHandOnOrInsideOneAndNotElsewhere) {
  StagePtr stage = std::make_shared<Stage>();
  auto panel = std::make_shared<MovieClip>();
  auto label = std::make_shared<MovieClip>();
  auto plain = std::make_shared<MovieClip>();
  auto cell = std::make_shared<MovieClip>();
  auto cellArt = std::make_shared<MovieClip>();
  panel->setLook(boxLook(0, 0, 100, 100));
  panel->setHandCursor(true);
  // The label has no hand of its own; over it the hand comes from the panel that holds it.
  label->setLook(boxLook(10, 10, 20, 20));
  plain->setLook(boxLook(200, 0, 100, 100));
  // With its children closed to the pointer, the cell becomes the target for hits on its art. It
  // has no look itself, so (420, 20) can reach it only through cellArt.
  cell->setMouseChildren(false);
  cell->setHandCursor(true);
  cellArt->setLook(boxLook(400, 0, 50, 50));
  stage->addChild(panel);
  panel->addChild(label);
  stage->addChild(plain);
  stage->addChild(cell);
  cell->addChild(cellArt);
  struct Case {
    Point at;
    bool hand;
  } cases[] = {
      {{50, 50}, true},    // the panel itself
      {{15, 15}, true},    // its label, inside it
      {{250, 50}, false},  // an object without the hand
      {{420, 20}, true},   // a cell that takes its art's hits
      {{600, 300}, false}, // the empty stage
  };
  for (const Case& c : cases) {
    // The stage remembers this point, and the hand is then asked for without passing a position.
    stage->pointerMove(c.at);
    EXPECT_EQ(stage->handCursorAtPointer(), c.hand) << c.at.x << "," << c.at.y;
  }
  stage->pointerMove({50, 50});
  // The pointer does not move from here on. The answer has to follow the present state of the
  // tree, not what was found when the pointer last moved, or the hand would stay after its object
  // is hidden.
  panel->setVisible(false);
  EXPECT_FALSE(stage->handCursorAtPointer()) << "a hidden object shows no hand";
  panel->setVisible(true);
  // The panel is visible again at this point, so only its switched-off hand can make the answer
  // false.
  panel->setHandCursor(false);
  EXPECT_FALSE(stage->handCursorAtPointer());
}

}  // namespace
}  // namespace bc
