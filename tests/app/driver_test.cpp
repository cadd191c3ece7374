// The driver's command language over a small fake of the game: paths, tap checks, time, output
// and the exit code. Scenario scripts in tests/scenarios run the same commands on the real runtime.
#include "app/driver/driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

namespace bc::app {
namespace {

// A node of the fake display tree. A parent owns its children through `kids_` and a child points
// back weakly, so the tree has no ownership cycle. Nodes have to live in a shared_ptr, because
// add() and hit() hand out pointers made from `this`.
class FakeNode : public DriverNode, public std::enable_shared_from_this<FakeNode> {
 public:
  FakeNode(std::string n, StageRect b) : name_(std::move(n)), bounds_(b) {}
  std::string name() const override { return name_; }
  std::vector<DriverNodePtr> children() const override { return {kids_.begin(), kids_.end()}; }
  DriverNodePtr parent() const override { return parent_.lock(); }
  // Identity is the address, so two nodes with the same name, like the two `btnClose` below, stay
  // distinct.
  bool sameAs(const DriverNode& o) const override { return this == &o; }
  // `visible` is answered from the flag that hit() and visibleFlag() use, so the text cannot
  // disagree with them; other names come from `props`, and a name not set there is an error rather
  // than an empty value.
  Result<std::string> prop(std::string_view n) const override {
    if (n == "visible") return std::string(visible ? "true" : "false");
    auto it = props.find(std::string(n));
    if (it == props.end()) return fail(name_ + " has no " + std::string(n));
    return it->second;
  }
  bool visibleFlag() const override { return visible; }
  bool takesPointer() const override { return mouse; }
  StageRect stageBounds() const override { return bounds_; }
  std::string describe() const override { return "Fake visible=" + std::string(visible ? "true" : "false"); }

  // The bounds are in stage coordinates, not relative to the parent, so a child of a node at (60,
  // 60) is itself given as {60, 60, 5, 5}.
  std::shared_ptr<FakeNode> add(std::string n, StageRect b) {
    auto k = std::make_shared<FakeNode>(std::move(n), b);
    k->parent_ = weak_from_this();
    kids_.push_back(k);
    return k;
  }
  // Finds the topmost node at a point. Children are tried before their parent and in reverse
  // order, so the one added last lies on top. A hidden node takes its whole subtree out, while one
  // with `mouse` off is passed through and its children can still be hit. The right and bottom
  // edges are outside: a box at x 10 of width 30 takes 39.9 but not 40.
  std::shared_ptr<FakeNode> hit(double x, double y) {
    if (!visible) return nullptr;
    for (auto it = kids_.rbegin(); it != kids_.rend(); ++it)
      if (auto h = (*it)->hit(x, y)) return h;
    bool inside = x >= bounds_.x && y >= bounds_.y && x < bounds_.x + bounds_.width && y < bounds_.y + bounds_.height;
    return inside && mouse ? shared_from_this() : nullptr;
  }

  bool visible = true, mouse = true;
  std::map<std::string, std::string> props;

 private:
  std::string name_;
  StageRect bounds_;
  std::weak_ptr<FakeNode> parent_;
  std::vector<std::shared_ptr<FakeNode>> kids_;
};

class FakeTarget : public DriverTarget {
 public:
  // The node is called "stageRoot" while scripts write `root`, so a path's first word is not
  // looked up as a node name. Its bounds match stageSize().
  FakeTarget() : root_(std::make_shared<FakeNode>("stageRoot", StageRect{0, 0, 100, 100})) {}
  DriverNodePtr root() override { return root_; }
  DriverNodePtr hitTest(double x, double y) override { return root_->hit(x, y); }
  void pointer(PointerPhase p, double x, double y) override {
    log.push_back(std::string(p == PointerPhase::Press ? "press" : p == PointerPhase::Move ? "move" : "release") +
                  " " + numberToText(x) + "," + numberToText(y));
  }
  void key(DeviceKey) override { log.push_back("back"); }
  bool type(std::string_view utf8) override {
    if (!focused) return false;
    log.push_back("type " + std::string(utf8));
    return true;
  }
  bool focused = true;
  void app(AppEvent) override {}
  Status permission(bool) override { return fail("no permission request is pending"); }
  void network(bool) override {}
  void advance(double ms) override {
    // Events due inside the step run in time order.
    double end = now + ms;
    while (!timers.empty() && timers.begin()->first <= end) {
      // The callback is taken out and its entry erased before the call, so it may add timers
      // itself; one due by `end` still runs in this step. `now` stands at the timer's own due time
      // meanwhile, not at the end of the step.
      auto fn = timers.begin()->second;
      now = timers.begin()->first;
      timers.erase(timers.begin());
      fn();
    }
    now = end;
  }
  double frameMs() const override { return 1000.0 / 30; }
  bool sync(double) override { return true; }
  Result<Value> field(std::string_view n) override {
    if (n == "totalCoins") return Value(120);
    return fail("the shell has no field " + std::string(n));
  }
  Result<Value> flag(std::string_view) override { return fail("no level is running"); }
  std::string dataFolder() const override { return "/nonexistent"; }
  // Hands the sounds over and leaves the list empty, so a sound is reported once.
  std::vector<std::string> takeSounds() override { return std::exchange(sounds, {}); }
  const render::Image& renderFrame() override { return frame; }
  std::pair<double, double> stageSize() const override { return {100, 100}; }

  std::shared_ptr<FakeNode> root_;
  std::vector<std::string> log, sounds;
  render::Image frame{4, 4};
  double now = 0;
  // Keyed by absolute due time in virtual milliseconds; a multimap, so that several timers may
  // share one time.
  std::multimap<double, std::function<void()>> timers;
};

struct Outcome {
  int code;
  std::string out;
};

// Each call makes a new Driver, so line numbers in errors start again at 1, while the target keeps
// its log, clock and tree from one call to the next.
Outcome run(FakeTarget& t, const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out;
  Driver d(t, out);
  int code = d.run(in);
  return {code, out.str()};
}

// The centre is (10 + 30/2, 20 + 10/2) = (25, 25). The full path and the `**` search must reach
// the same node, giving two log entries per tap.
TEST(Driver, TapGoesToTheCentreOfTheObjectThroughHitTesting) {
  FakeTarget t;
  auto panel = t.root_->add("panel", {0, 0, 100, 100});
  panel->add("btnOk", {10, 20, 30, 10});
  Outcome r = run(t, "tap root.panel.btnOk\ntap **.btnOk\n");
  EXPECT_EQ(r.code, 0) << r.out;
  ASSERT_EQ(t.log.size(), 4u);
  EXPECT_EQ(t.log[0], "press 25,25");
  EXPECT_EQ(t.log[1], "release 25,25");
}

// The strip spans x 60 to 260 but the stage ends at 100, so the tap lands at (60 + 100)/2 = 80;
// its full centre, 160, would be off the stage.
TEST(Driver, TapOnAnObjectPartlyOutOfViewGoesToTheCentreOfItsVisiblePart) {
  FakeTarget t;
  t.root_->add("strip", {60, 40, 200, 20});  // runs on past the right edge of the stage
  Outcome r = run(t, "tap root.strip\n");
  EXPECT_EQ(r.code, 0) << r.out;
  ASSERT_EQ(t.log.size(), 2u);
  EXPECT_EQ(t.log[0], "press 80,50");
}

TEST(Driver, TapRefusesHiddenInputOffCoveredOffStageAndAmbiguousObjects) {
  FakeTarget t;
  auto a = t.root_->add("a", {0, 0, 50, 50});
  a->add("hiddenBtn", {0, 0, 10, 10})->visible = false;
  // Its centre (15, 5) also lies on the left edge of `cover`, added below, yet the expected
  // message is about the pointer: that reason is reported ahead of being covered.
  a->add("deafBtn", {10, 0, 10, 10})->mouse = false;
  a->add("under", {20, 0, 10, 10});
  // Added after `under` and spanning x 15 to 45, it wins the hit test at the centre of `under`,
  // (25, 5).
  a->add("cover", {15, 0, 30, 30});
  a->visible = true;
  auto b = t.root_->add("b", {60, 60, 10, 10});
  b->add("btnClose", {60, 60, 5, 5});
  auto c = t.root_->add("c", {70, 70, 10, 10});
  c->add("btnClose", {70, 70, 5, 5});
  auto hiddenParent = t.root_->add("box", {80, 0, 10, 10});
  hiddenParent->add("inner", {80, 0, 5, 5});
  hiddenParent->visible = false;
  t.root_->add("offStage", {20, -60, 20, 20});  // waiting above the stage, out of view
  struct Case {
    const char* command;
    const char* message;
  };
  const Case cases[] = {
      {"tap root.a.hiddenBtn", "root.a.hiddenBtn is hidden"},
      {"tap root.box.inner", "root.box.inner is hidden (root.box is not visible)"},
      {"tap root.a.deafBtn", "does not take the pointer"},
      {"tap root.a.under", "root.a.under is covered at (25, 5) by root.a.cover"},
      {"tap root.offStage", "root.offStage is out of view at (30, -50)"},
      {"tap **.btnClose", "matches 2 visible objects: root.b.btnClose, root.c.btnClose"},
      {"tap root.nothing", "no object at root.nothing"},
      {"press root..a", "empty name"},
  };
  for (const Case& k : cases) {
    Outcome r = run(t, k.command);
    EXPECT_EQ(r.code, 1) << k.command;
    EXPECT_NE(r.out.find("error: 1: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(k.message), std::string::npos) << k.command << " -> " << r.out;
  }
  // The log is shared by all the runs above, so one stray press from any case would show here.
  EXPECT_TRUE(t.log.empty()) << "a refused tap dispatches nothing";
  // With one of the two hidden, the path names the visible one.
  c->visible = false;
  EXPECT_EQ(run(t, "tap **.btnClose").code, 0);
}

TEST(Driver, ExpectGetUntilAndExitCodes) {
  FakeTarget t;
  auto door = t.root_->add("door", {0, 0, 10, 10});
  door->props["label"] = "closed";
  door->props["x"] = "10";
  // Added first but due last: the map orders by time, so x changes at 300 before the label does at
  // 500.
  t.timers.emplace(500, [&] { door->props["label"] = "half open"; });
  t.timers.emplace(300, [&] { door->props["x"] = "12.5"; });

  // `expect` takes 10.0 for the stored "10", so numbers are compared by value, not as text. The
  // value given to `until` contains a space and runs to the end of the line.
  Outcome ok = run(t, "# opening door\nget root.door label\nexpect root.door x 10.0\nuntil root.door label half open\n"
                  "get root.door x\nfield totalCoins\n");
  EXPECT_EQ(ok.code, 0) << ok.out;
  EXPECT_EQ(ok.out, "closed\n12.5\n120\n");
  EXPECT_GE(t.now, 500);
  // The label changes at 500, which is 15 frames of 33.3 ms; rounding in the sum may leave the
  // clock just short of it, hence the allowance of one more frame.
  EXPECT_LT(t.now, 500 + 1000.0 / 30 + 1e-6) << "until stops at the first frame that shows the value";

  Outcome bad = run(t, "expect root.door label closed\nexpect root.door visible true\nwait -5\nfrob\ntap\nquit\ntap root.x\n");
  EXPECT_EQ(bad.code, 1);
  EXPECT_EQ(bad.out,
            "error: 1: root.door label is half open, expected closed\n"
            "error: 3: \"-5\" is not a time in milliseconds\n"
            "error: 4: unknown command \"frob\"\n"
            "error: 5: usage: tap PATH\n");

  // A number at the end is the time limit in milliseconds, not part of the awaited value; the
  // label is still "half open" from the first run.
  Outcome timeout = run(t, "until root.door label open 200\n");
  EXPECT_EQ(timeout.code, 1);
  EXPECT_NE(timeout.out.find("still half open after 200 ms"), std::string::npos) << timeout.out;
}

TEST(Driver, DragMovesOverVirtualTimeAndRecordRefusesPaths) {
  FakeTarget t;
  t.root_->add("slider", {0, 0, 10, 10});
  double before = t.now;
  // The drag starts at the slider's centre (5, 5) and takes 30 0 as an offset, ending at (35, 5)
  // after 100 ms. The other commands must take no time, or the clock check fails. The data folder
  // does not exist, so a well-formed file name gets a different error from one holding a path.
  Outcome r = run(t, "drag root.slider 30 0 100\nrecord ../etc/passwd key\nrecord gamedata.conf totalCoins\nsounds\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NEAR(t.now - before, 100, 1e-6);
  EXPECT_EQ(t.log.front(), "press 5,5");
  EXPECT_EQ(t.log.back(), "release 35,5");
  EXPECT_NE(r.out.find("error: 2: record: \"../etc/passwd\" is not a save file name"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("error: 3: no save file gamedata.conf"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("(none)"), std::string::npos);
}

TEST(Driver, TapIfTapsWhatIsShownAndPassesOverWhatIsNot) {
  FakeTarget t;
  t.root_->add("ok", {0, 0, 10, 10});
  auto hidden = t.root_->add("later", {20, 0, 10, 10});
  hidden->visible = false;
  // Unlike `tap`, a hidden or absent object is no error here: the exit code stays 0 and just the
  // first line leaves a press and a release.
  Outcome r = run(t, "tapif root.ok\ntapif root.later\ntapif root.nothing\n");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(t.log, (std::vector<std::string>{"press 5,5", "release 5,5"}));
}

TEST(Driver, TypeSendsTheRestOfTheLineToTheFocusedFieldOrFails) {
  FakeTarget t;
  Outcome typed = run(t, "type bob the builder\n");
  EXPECT_EQ(typed.code, 0) << typed.out;
  ASSERT_FALSE(t.log.empty());
  EXPECT_EQ(t.log.back(), "type bob the builder");
  // With the focus gone the target's type() returns false and logs nothing, which the driver has
  // to turn into an error.
  t.focused = false;
  Outcome none = run(t, "type bob\n");
  EXPECT_EQ(none.code, 1);
  EXPECT_EQ(none.out, "error: 1: no input field has the focus (tap one first)\n");
}

TEST(Driver, NumbersOutOfRangeAreErrorsThatNameTheLine) {
  // Virtual time is stepped frame by frame: unbounded times would run for ever.
  FakeTarget t;
  auto door = t.root_->add("door", {0, 0, 10, 10});
  door->props["label"] = "closed";
  struct Case {
    const char* command;
    const char* message;
  };
  const Case cases[] = {
      {"wait 1e308", "\"1e308\" ms is longer than the longest time a command may take (3600000 ms)"},
      {"wait 3600001", "longer than the longest time"},
      {"until root.door label open 99999999999999999999", "\"99999999999999999999\" ms is longer than"},
      {"drag root.door 1 1 1e300", "\"1e300\" ms is longer than"},
      {"drag root.door 1e300 0", "\"1e300\" is out of range (-100000 to 100000)"},
      {"tapxy 5 -1e200", "\"-1e200\" is out of range"},
  };
  for (const Case& k : cases) {
    Outcome r = run(t, std::string("# line 1\n") + k.command + "\n");
    EXPECT_EQ(r.code, 1) << k.command;
    // rfind with position 0 tests for a prefix: the error has to be the first thing printed.
    EXPECT_EQ(r.out.rfind("error: 2: ", 0), 0u) << k.command << " -> " << r.out;
    EXPECT_NE(r.out.find(k.message), std::string::npos) << k.command << " -> " << r.out;
  }
  EXPECT_EQ(t.now, 0) << "a refused command takes no time";
  EXPECT_TRUE(t.log.empty()) << "a refused command dispatches nothing";
  // The longest time itself is fine.
  EXPECT_EQ(run(t, "wait 3600000\n").code, 0);
  // Compared exactly: the clock was still 0 and no timers are set, so the steps given to advance()
  // must add up to the full hour without rounding drift.
  EXPECT_EQ(t.now, 3600000);
}

TEST(Driver, DumpPrintsOneObjectALineIndentedByDepth) {
  FakeTarget t;
  auto a = t.root_->add("a", {0, 0, 1, 1});
  a->add("b", {0, 0, 1, 1})->visible = false;
  t.root_->add("", {0, 0, 1, 1});
  // Indentation counts from the object named, so `a` is indented in the first dump and flush left
  // in the second. Hidden nodes are listed too, and an empty name is printed as (unnamed).
  Outcome r = run(t, "dump\ndump root.a\n");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "root Fake visible=true\n  a Fake visible=true\n    b Fake visible=false\n  (unnamed) Fake visible=true\n"
            "a Fake visible=true\n  b Fake visible=false\n");
}

}  // namespace
}  // namespace bc::app
