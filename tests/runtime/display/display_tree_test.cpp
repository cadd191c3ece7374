/*
 * Checks the display tree by building small trees of clips by hand and reading back their order,
 * parents, coordinates, bounds and hits. Clips are held by shared pointers in the tests, so taking
 * one out of its parent does not destroy it. Geometry is set in local units on each clip and then
 * read through its ancestors, up to a Stage where the pointer is needed. Expected values that pass
 * through a rotation are compared with a tolerance, since the sine and cosine of a quarter turn
 * are not exact in floating point.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "tests/runtime/display/display_test_support.h"

namespace bc {
namespace {

using testing::boxLook;

MovieClipPtr clip(const char* name) {
  auto c = std::make_shared<MovieClip>();
  c->setName(name);
  return c;
}

// Whole turns are dropped, and both ends of the range stay as they were set: 180 is not turned
// into -180, nor the reverse. For example 725 - 720 = 5 and -450 + 360 = -90.
TEST(DisplayTree, RotationIsKeptBetweenMinus180And180) {
  std::vector<std::pair<double, double>> cases = {{0, 0}, {90, 90}, {180, 180}, {-180, -180}, {270, -90},
                                                  {-270, 90}, {360, 0}, {-450, -90}, {725, 5}};
  DisplayObject o;
  for (auto [in, out] : cases) {
    o.setRotation(in);
    EXPECT_DOUBLE_EQ(o.rotation(), out) << in;
  }
  // Four quarter turns back from 0 come round to 0.
  o.setRotation(0);
  // Each step starts from the value read back, not from a running total. The third step asks for
  // -180 - 90 = -270, which is kept as 90, and the fourth for 90 - 90 = 0.
  std::vector<double> seen;
  for (int i = 0; i < 4; ++i) {
    o.setRotation(o.rotation() - 90);
    seen.push_back(o.rotation());
  }
  EXPECT_EQ(seen, (std::vector<double>{-90, -180, 90, 0}));
}

// The value is stored as given and limited to 0..1 only when the effective alpha is read, so code
// that counts alpha up past 1 and down again gets its own numbers back.
TEST(DisplayTree, AlphaAboveOneDrawsAsOne) {
  DisplayObject o;
  o.setAlpha(1.5);
  EXPECT_EQ(o.alpha(), 1.5);
  EXPECT_EQ(o.effectiveAlpha(), 1);
  o.setAlpha(-1);
  EXPECT_EQ(o.effectiveAlpha(), 0);
}

TEST(DisplayTree, ChildOrderAndLookups) {
  auto p = clip("p");
  auto a = clip("a"), b = clip("b"), c = clip("c");
  p->addChild(a);
  p->addChild(b);
  // Inserting at index 0 shifts the others up, so the order becomes c, a, b.
  p->addChildAt(c, 0);
  // Captures by reference, so each call reads the order p has at that moment.
  auto names = [&] {
    std::string s;
    for (const auto& k : p->children()) s += k->name();
    return s;
  };
  EXPECT_EQ(names(), "cab");
  // The last child is the topmost, so raising c moves it to the end and the others close up.
  p->raiseToTop(c.get());
  EXPECT_EQ(names(), "abc");
  EXPECT_EQ(p->childIndex(b.get()), 1);
  EXPECT_EQ(p->childAt(7), nullptr);
  EXPECT_EQ(p->childByName("missing"), nullptr);
  EXPECT_EQ(p->child<MovieClip>("b"), b.get());

  auto q = clip("q");
  q->addChild(a);  // taken from its old parent
  EXPECT_EQ(names(), "bc");
  EXPECT_EQ(a->parent(), q.get());
  b->removeFromParent();
  EXPECT_EQ(names(), "c");
  EXPECT_EQ(b->parent(), nullptr);

  // No cycles: a container cannot go inside itself or its descendants.
  q->addChild(p);
  // By now q holds p, so putting q into p would close a loop. The refusal shows as a null result
  // and leaves q without a parent.
  EXPECT_EQ(p->addChild(q), nullptr);
  EXPECT_EQ(q->addChild(q), nullptr);
  EXPECT_EQ(q->parent(), nullptr);
}

// The owner handle must tell whether the object lives without keeping it alive. Here p is the only
// strong pointer to the parent, so the end of the inner block destroys it, while kid survives
// through the test's own pointer and must not be left with a dangling parent.
TEST(DisplayTree, LifetimeEndsWithTheObjectAndChildrenForgetADeadParent) {
  Owner owner;
  auto kid = clip("kid");
  {
    auto p = clip("p");
    owner = p->owner();
    p->addChild(kid);
    EXPECT_TRUE(ownerAlive(owner));
  }
  EXPECT_FALSE(ownerAlive(owner));
  EXPECT_EQ(kid->parent(), nullptr);
}

TEST(DisplayTree, CoordinatesWithScaleAndRotation) {
  auto stage = std::make_shared<Stage>();
  auto outer = clip("outer");
  outer->setX(100);
  outer->setY(50);
  outer->setScaleX(2);
  outer->setScaleY(2);
  auto inner = clip("inner");
  inner->setX(10);
  inner->setRotation(90);
  stage->addChild(outer);
  outer->addChild(inner);
  // Step by step: (5, 0) turned by 90 is (0, 5), moved by inner's x it is (10, 5), doubled by
  // outer it is (20, 10), and outer's position makes it (120, 60).
  Point g = inner->localToGlobal({5, 0});  // 5 along x, turned to +y, then doubled
  EXPECT_NEAR(g.x, 120, 1e-9);
  EXPECT_NEAR(g.y, 60, 1e-9);
  Point back = inner->globalToLocal(g);
  EXPECT_NEAR(back.x, 5, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);

  stage->pointerMove({140, 50});
  // The pointer is given in stage units and read in outer's own: (140 - 100) / 2 = 20 and (50 -
  // 50) / 2 = 0.
  Point p = outer->pointerPosition();
  EXPECT_NEAR(p.x, 20, 1e-9);
  EXPECT_NEAR(p.y, 0, 1e-9);
}

TEST(DisplayTree, BoundsWidthAndBoundingBoxHitTestsIncludeRotation) {
  auto stage = std::make_shared<Stage>();
  auto disk = clip("disk");
  disk->setLook(boxLook(-10, -50, 20, 100));  // a tall bar around the origin
  disk->setX(100);
  disk->setY(100);
  auto zone = clip("zone");
  zone->setLook(boxLook(0, 0, 20, 20));
  zone->setX(135);
  zone->setY(95);
  stage->addChild(disk);
  stage->addChild(zone);
  EXPECT_DOUBLE_EQ(disk->width(), 20);
  EXPECT_DOUBLE_EQ(disk->height(), 100);
  // Upright, the bar covers x 90 to 110 and the zone starts at x 135, so they are apart although
  // their y ranges overlap.
  EXPECT_FALSE(disk->hitTestObject(*zone));
  disk->setRotation(-90);  // now lies flat and reaches x 150
  // Width is that of the turned box, so the quarter turn swaps the bar's 20 and 100. It now covers
  // x 50 to 150 and y 90 to 110, which meets the zone at x 135 to 150.
  EXPECT_NEAR(disk->width(), 100, 1e-9);
  EXPECT_TRUE(disk->hitTestObject(*zone));
  EXPECT_TRUE(zone->hitTestObject(*disk));
  Rect b = disk->bounds();
  EXPECT_NEAR(b.x, 50, 1e-9);
  EXPECT_NEAR(b.right(), 150, 1e-9);
}

TEST(DisplayTree, PointHitsFollowShapesAndTopmostAtFindsWhatTakesATap) {
  auto stage = std::make_shared<Stage>();
  auto ball = clip("ball");
  auto look = std::make_shared<Look>();
  Shape e;
  e.kind = ShapeKind::Ellipse;
  e.width = 100;
  e.height = 100;
  e.fill = 0xFF0000;
  look->add(e);
  ball->setLook(look);
  stage->addChild(ball);
  EXPECT_TRUE(ball->hitTestPoint({50, 50}));
  // The circle has its centre at (50, 50) and radius 50; (3, 3) is about 66 away from the centre.
  EXPECT_FALSE(ball->hitTestPoint({3, 3}));  // inside the box, outside the circle
  auto cover = clip("cover");
  cover->setLook(boxLook(40, 40, 20, 20));
  stage->addChild(cover);
  // The cover lies over the middle of the ball and was added later, so it is above. The answer is
  // the object in the way, not the one asked about.
  EXPECT_EQ(stage->topmostAt(*ball), cover.get());
}

TEST(DisplayTree, DynamicPropertiesAndGlow) {
  auto engine = clip("engine");
  engine->setProp("placed1", true);
  auto cell = makeRecord();
  engine->setProp("i1", Value(cell));  // records are shared by reference
  // Written after the record was stored on the clip, so reading 4 through the clip proves that no
  // copy was made.
  cell->set("frame", 4);
  EXPECT_EQ(engine->prop("i1").get("frame").asInt(), 4);
  EXPECT_TRUE(engine->prop("placed1").toBoolean());
  EXPECT_TRUE(engine->prop("missing").isUndefined());
  GlowFilter glow;
  glow.color = 0xFFFFFF;
  glow.blurX = glow.blurY = 2;
  engine->setFilters({glow});
  EXPECT_EQ(engine->filters().size(), 1u);
  // Strength and inner were not set above, so these two lines pin the defaults of GlowFilter.
  EXPECT_EQ(engine->filters()[0].strength, 2);
  EXPECT_FALSE(engine->filters()[0].inner);
  engine->clearFilters();
  EXPECT_TRUE(engine->filters().empty());
}

TEST(DisplayTree, StageStretchesToTheWindowWithoutKeepingTheAspect) {
  Stage stage;
  stage.setWindowSize(1600, 1200);
  // Each axis has its own factor: 1600 / 800 = 2 across and 1200 / 480 = 2.5 down, so the middle
  // of the window is the middle of the stage.
  Point s = stage.windowToStage({800, 600});
  EXPECT_DOUBLE_EQ(s.x, 400);
  EXPECT_DOUBLE_EQ(s.y, 240);
  Point w = stage.stageToWindow({800, 480});
  EXPECT_DOUBLE_EQ(w.x, 1600);
  EXPECT_DOUBLE_EQ(w.y, 1200);
}

}  // namespace
}  // namespace bc
