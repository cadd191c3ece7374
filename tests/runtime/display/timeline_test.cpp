#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "tests/runtime/display/display_test_support.h"

namespace bc {
namespace {

using testing::library;
using testing::make;

// A five-frame clip with labels on 2 and 4, and a child "kid" placed on frames 2..3 only.
constexpr const char* kScene = R"({
  "Kid": {"frames": 3},
  "Scene": {"frames": 5, "labels": {"two": 2, "four": 4},
            "children": [{"name": "kid", "symbol": "Kid", "frames": [2, 3], "x": 5},
                         {"name": "always", "symbol": "Kid"}]}
})";

struct ScriptLog {
  std::vector<int> frames;
  void bind(MovieClip& c) {
    for (int f = 1; f <= c.totalFrames(); ++f) c.addFrameScript(f, [this, f] { frames.push_back(f); });
  }
};

TEST(Timeline, ScriptsRunOnEveryVisitButNotOnAGotoToTheFrameShown) {
  auto lib = library(kScene);
  auto stage = std::make_shared<Stage>();
  auto clip = make(lib, "Scene");
  ScriptLog log;
  log.bind(*clip);
  clip->stop();
  stage->addChild(clip);  // first frame runs on being added
  EXPECT_EQ(log.frames, (std::vector<int>{1}));

  struct Step {
    const char* what;
    std::function<void()> act;
    int frame;
    std::vector<int> ran;
  };
  std::vector<Step> steps = {
      {"goto 3", [&] { clip->gotoAndStop(3); }, 3, {3}},
      {"goto 3 again", [&] { clip->gotoAndStop(3); }, 3, {}},
      {"gotoAndPlay same frame", [&] { clip->gotoAndPlay(3); }, 3, {}},
      {"play into 4", [&] { stage->tickFrame(); }, 4, {4}},
      {"play into 5", [&] { stage->tickFrame(); }, 5, {5}},
      {"past the end wraps to 1", [&] { stage->tickFrame(); }, 1, {1}},
      {"label", [&] { clip->gotoAndStop("four"); }, 4, {4}},
      {"frame 0 shows frame 1", [&] { clip->gotoAndStop(0); }, 1, {1}},
      {"unknown label changes nothing", [&] { clip->gotoAndStop("nowhere"); }, 1, {}},
      {"empty label changes nothing", [&] { clip->gotoAndPlay(""); }, 1, {}},
      {"past the last frame shows the last", [&] { clip->gotoAndStop(99); }, 5, {5}},
      {"nextFrame at the end stays", [&] { clip->nextFrame(); }, 5, {}},
      {"prevFrame", [&] { clip->prevFrame(); }, 4, {4}},
  };
  for (const auto& s : steps) {
    log.frames.clear();
    s.act();
    EXPECT_EQ(clip->currentFrame(), s.frame) << s.what;
    EXPECT_EQ(log.frames, s.ran) << s.what;
  }
  EXPECT_FALSE(clip->isPlaying());
}

TEST(Timeline, LabelsAndCurrentLabel) {
  auto lib = library(kScene);
  auto clip = make(lib, "Scene");
  clip->runFirstFrame();
  EXPECT_EQ(clip->labels(), (std::vector<FrameLabel>{{"two", 2}, {"four", 4}}));
  std::vector<std::pair<int, std::string>> cases = {{1, ""}, {2, "two"}, {3, "two"}, {4, "four"}, {5, "four"}};
  for (auto [frame, label] : cases) {
    clip->gotoAndStop(frame);
    EXPECT_EQ(clip->currentLabel(), label) << frame;
  }
  EXPECT_EQ(clip->totalFrames(), 5);
}

TEST(Timeline, ChildrenExistOnlyOnTheirSpanAndComeBackFresh) {
  auto lib = library(kScene);
  auto clip = make(lib, "Scene");
  clip->runFirstFrame();
  clip->stop();
  EXPECT_EQ(clip->childByName("kid"), nullptr);  // absent: none, safely
  DisplayObject* always = clip->childByName("always");
  ASSERT_NE(always, nullptr);

  auto extra = std::make_shared<MovieClip>();
  extra->setName("byCode");
  clip->addChild(extra);

  clip->gotoAndStop(2);
  auto first = clip->childPtrByName("kid");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->x(), 5);
  Owner firstOwner = first->owner();
  EXPECT_TRUE(ownerAlive(firstOwner));
  // Depth follows the placements; what code added stays on top.
  EXPECT_EQ(clip->childIndex(first.get()), 0);
  EXPECT_EQ(clip->childAt(clip->numChildren() - 1), extra.get());

  clip->gotoAndStop(3);
  EXPECT_EQ(clip->childByName("kid"), first.get());  // same span: same instance

  clip->gotoAndStop(4);
  EXPECT_EQ(clip->childByName("kid"), nullptr);
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_FALSE(ownerAlive(firstOwner));  // taken away for good

  clip->gotoAndStop(2);
  auto second = clip->childPtrByName("kid");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(clip->childByName("always"), always);
  EXPECT_EQ(clip->childByName("byCode"), extra.get());
}

TEST(Timeline, ChildRemovedByCodeStaysGoneUntilItsSpanIsEnteredAgain) {
  auto lib = library(kScene);
  auto clip = make(lib, "Scene");
  clip->runFirstFrame();
  clip->gotoAndStop(2);
  clip->removeChild(clip->childByName("kid"));
  clip->gotoAndStop(3);
  EXPECT_EQ(clip->childByName("kid"), nullptr);
  clip->gotoAndStop(5);
  clip->gotoAndStop(2);
  EXPECT_NE(clip->childByName("kid"), nullptr);
}

// Records the order of construction and scripts of a scene and its new children.
std::vector<std::string>* gOrder = nullptr;

class OrderKid : public MovieClip {
 public:
  OrderKid() { gOrder->push_back("kid constructed"); }
 protected:
  void onSymbolApplied() override {
    addFrameScript(1, [this] {
      gOrder->push_back(name() + " frame 1, parent has " + std::to_string(parent()->numChildren()) + " children");
    });
  }
};

TEST(Timeline, OrderOfOneFrameAndOfOneGoto) {
  std::vector<std::string> order;
  gOrder = &order;
  ClassRegistry classes;
  classes.add<OrderKid>("OrderKid");
  auto lib = library(R"({
    "Kid": {"class": "OrderKid", "frames": 2},
    "Scene": {"frames": 3, "children": [{"name": "a", "symbol": "Kid", "frames": [2, 3]},
                                        {"name": "b", "symbol": "Kid", "frames": [2, 3]}]}
  })", classes);
  auto stage = std::make_shared<Stage>();
  auto scene = make(lib, "Scene");
  scene->addFrameScript(2, [&] {
    auto* a = scene->child<MovieClip>("a");
    order.push_back("scene frame 2, a on frame " + std::to_string(a ? a->currentFrame() : -1));
  });
  scene->addFrameScript(3, [&] { order.push_back("scene frame 3"); });
  scene->addEventListener(EventType::EnterFrame, "log", [&](Event&) { order.push_back("scene enter-frame"); });
  stage->addChild(scene);

  stage->tickFrame();  // plays into frame 2
  std::vector<std::string> frame = {
      "kid constructed", "kid constructed",
      "a frame 1, parent has 2 children", "b frame 1, parent has 2 children",
      "scene frame 2, a on frame 1",
      "scene enter-frame"};
  EXPECT_EQ(order, frame);

  // Next frame: the kids (made last frame) advance after the scene's own frame script.
  order.clear();
  stage->tickFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"scene frame 3", "scene enter-frame"}));
  auto* a = scene->child<MovieClip>("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->currentFrame(), 2);

  // A goto does the same building and scripts at once, without enter-frame.
  order.clear();
  scene->gotoAndStop(1);
  scene->gotoAndStop(2);
  EXPECT_EQ(order, (std::vector<std::string>(frame.begin(), frame.end() - 1)));
  gOrder = nullptr;
}

TEST(Timeline, NestedClipsPlayWhileTheParentStandsStill) {
  auto lib = library(R"({"Spin": {"frames": 4}, "Holder": {"frames": 3, "stops": [1],
                          "children": [{"name": "spin", "symbol": "Spin"}]}})");
  auto stage = std::make_shared<Stage>();
  auto holder = make(lib, "Holder");
  stage->addChild(holder);
  auto* spin = holder->child<MovieClip>("spin");
  ASSERT_NE(spin, nullptr);
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    stage->tickFrame();
    seen.push_back(spin->currentFrame());
  }
  EXPECT_EQ(holder->currentFrame(), 1);
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 1, 2}));
}

TEST(Timeline, ScriptMayStopLeaveOrMoveTheClipWhileItPlays) {
  auto lib = library(R"({"Anim": {"frames": 4}})");
  auto stage = std::make_shared<Stage>();
  auto clip = make(lib, "Anim");
  stage->addChild(clip);
  int lastRuns = 0;
  clip->addFrameScript(4, [&] { ++lastRuns; clip->stop(); });
  clip->addFrameScript(2, [&] { clip->gotoAndPlay(3); });  // a chain of gotos inside scripts
  for (int i = 0; i < 6; ++i) stage->tickFrame();
  EXPECT_EQ(clip->currentFrame(), 4);
  EXPECT_EQ(lastRuns, 1);

  // A script that takes its own clip off the stage while the stage walks the tree.
  MovieClip* raw = clip.get();
  raw->addFrameScript(1, [raw] { raw->removeFromParent(); });
  raw->play();
  clip.reset();  // only the stage holds it now
  stage->tickFrame();
  EXPECT_EQ(stage->numChildren(), 0u);
}

TEST(Timeline, FirstFrameRunsOnceWhenAddedOrMovedFirst) {
  auto lib = library(R"({"Lock": {"frames": 3}})");
  int firstRuns = 0;
  auto lock = make(lib, "Lock");
  lock->addFrameScript(1, [&] { ++firstRuns; });
  EXPECT_EQ(firstRuns, 0);  // made but not yet added
  lock->gotoAndStop(3);     // moved before being added: frame 1 still runs first
  EXPECT_EQ(firstRuns, 1);
  auto holder = std::make_shared<MovieClip>();
  holder->addChild(lock);
  EXPECT_EQ(firstRuns, 1);
  EXPECT_EQ(lock->currentFrame(), 3);
}

// The frame walk passes over subtrees of stopped clips: a clip deep in such a subtree advances
// again from the frame after it is started, moved under another parent or stopped by its parent's
// script; a one-frame clip that is told to play stays where it is.
TEST(Timeline, ClipsInSubtreesOfStoppedClipsAdvanceOnceStarted) {
  auto lib = library(kScene);
  auto stage = std::make_shared<Stage>();
  auto outer = std::make_shared<MovieClip>();  // one frame: never advances itself
  auto holder = make(lib, "Kid");
  auto deep = make(lib, "Kid");
  holder->stop();
  deep->stop();
  holder->addChild(deep);
  outer->addChild(holder);
  stage->addChild(outer);
  stage->tickFrame();
  EXPECT_EQ(deep->currentFrame(), 1);

  deep->play();
  stage->tickFrame();
  EXPECT_EQ(deep->currentFrame(), 2);

  auto other = std::make_shared<MovieClip>();
  stage->addChild(other);
  other->addChild(deep);  // moved while playing
  stage->tickFrame();
  EXPECT_EQ(deep->currentFrame(), 3);

  holder->addFrameScript(2, [&] { deep->stop(); });
  holder->addChild(deep);
  holder->play();
  stage->tickFrame();  // holder enters 2 and stops deep before the walk reaches it
  EXPECT_EQ(holder->currentFrame(), 2);
  EXPECT_EQ(deep->currentFrame(), 3);
  deep->gotoAndPlay(2);
  stage->tickFrame();
  EXPECT_EQ(deep->currentFrame(), 3);
  EXPECT_EQ(holder->currentFrame(), 3);

  outer->play();
  stage->tickFrame();
  EXPECT_EQ(outer->currentFrame(), 1);
}

}  // namespace
}  // namespace bc
