// The common views the engine lays over a scene: the heads-up display, the frame picture and the
// instructions take no tap that belongs to the scene under them.
#include "level_fixture.h"

namespace bc::test {
namespace {

struct GameViews : LevelStage {
  // Whether the object the pointer rules find at `p` lies inside `view` (or its holder).
  bool viewTakes(const DisplayObject& view, Point p) {
    const DisplayObject* holder = view.parent();
    for (const DisplayObject* at = stage->hitTarget(p); at != nullptr; at = at->parent()) {
      if (at == &view || at == holder) return true;
    }
    return false;
  }
};

TEST_F(GameViews, TheHudsItemNameAndTheScreenFrameLeaveTheirTapsToTheScene) {
  newGame();
  ASSERT_EQ(label(), "main1");
  ASSERT_TRUE(engine().mcGamePlayUI);
  ASSERT_TRUE(engine().mcGameZoom);
  DisplayObject* name = childAtPath(*engine().mcGamePlayUI, "txtObject");
  ASSERT_NE(name, nullptr);
  EXPECT_FALSE(viewTakes(*engine().mcGamePlayUI, name->bounds().centre()));
  // The frame picture lies along the edges of the whole screen.
  for (Point edge : {Point{3, 240}, Point{400, 477}, Point{797, 300}}) {
    EXPECT_FALSE(viewTakes(*engine().mcGameZoom, edge)) << edge.x << "," << edge.y;
  }
  // The display's own buttons still take theirs.
  DisplayObject* gear = childAtPath(*engine().mcGamePlayUI, "settings_btn");
  ASSERT_NE(gear, nullptr);
  EXPECT_TRUE(takesTapAt(*gear, gear->bounds().centre()));
}

}  // namespace
}  // namespace bc::test
