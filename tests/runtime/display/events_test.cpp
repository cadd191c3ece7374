/*
 * Drives the stage with pointer, text, key and frame input and checks which objects hear of it and
 * in what order. A press or release is first resolved to a target through visibility, shapes and
 * the mouse flags, then travels from the target up through its parents. Most of the checks compare
 * a log of strings filled by listeners, so a missing, extra or misplaced call fails alike.
 * Listeners are known by a string key on their object and event type. The last two tests cover
 * Application, whose idle watch runs on times passed in by the caller, so no real waiting is
 * needed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "tests/runtime/display/display_test_support.h"

namespace bc {
namespace {

using testing::boxLook;

// stage > level > engine > button (a 100x100 box at 10,10 inside engine); `under` is a sibling of
// level below it covering the same place.
struct Scene {
  StagePtr stage = std::make_shared<Stage>();
  std::shared_ptr<MovieClip> under = std::make_shared<MovieClip>();
  std::shared_ptr<MovieClip> level = std::make_shared<MovieClip>();
  std::shared_ptr<MovieClip> engine = std::make_shared<MovieClip>();
  std::shared_ptr<MovieClip> button = std::make_shared<MovieClip>();
  std::vector<std::string> log;

  // Children added later lie above earlier ones, so under must be added before level. Level and
  // engine get no look: a point can hit them only by way of the button inside.
  Scene() {
    under->setName("under");
    under->setLook(boxLook(0, 0, 400, 400));
    level->setName("level");
    engine->setName("engine");
    button->setName("button");
    button->setLook(boxLook(0, 0, 100, 100));
    button->setX(10);
    button->setY(10);
    stage->addChild(under);
    stage->addChild(level);
    level->addChild(engine);
    engine->addChild(button);
  }
  // The tag is also the listener's key, so a second call with the same tag, object and event type
  // adds nothing. An entry reads tag:target@current, such as "e:button@engine". The lambda keeps a
  // pointer to this Scene, so a Scene must not be copied or moved once it listens.
  void listen(DisplayObject& o, EventType t, const std::string& tag) {
    o.addEventListener(t, tag, [this, tag](Event& e) {
      log.push_back(tag + ":" + e.target->name() + "@" + e.currentTarget->name());
    });
  }
};

TEST(Events, PressBubblesWithTargetAndCurrentTarget) {
  Scene s;
  s.listen(*s.button, EventType::Press, "b");
  s.listen(*s.engine, EventType::Press, "e");
  s.listen(*s.stage, EventType::Press, "s");
  s.stage->pointerPress({50, 50});
  // The target stays the button all the way up while the current target changes. Level is passed
  // too but has no listener, so it leaves no entry.
  EXPECT_EQ(s.log, (std::vector<std::string>{"b:button@button", "e:button@engine", "s:button@stage"}));
}

TEST(Events, SameListenerTwiceIsOneAndListenersMayRemoveThemselvesAndOthers) {
  Scene s;
  int calls = 0;
  EXPECT_TRUE(s.button->addEventListener(EventType::Click, "k", [&](Event&) { ++calls; }));
  // The first listener under a key wins. Had the second replaced it or been added, calls would be
  // 100 or 101 instead of 1.
  EXPECT_FALSE(s.button->addEventListener(EventType::Click, "k", [&](Event&) { calls += 100; }));
  s.button->dispatchEvent(EventType::Click);
  EXPECT_EQ(calls, 1);

  std::vector<std::string> ran;
  // The first dispatch runs "once" and "adder". A removal takes effect at once, so "later" is
  // skipped though its turn was still to come, while an addition waits: "new" is not called in the
  // dispatch that added it.
  s.engine->addEventListener(EventType::Click, "once", [&](Event&) {
    ran.push_back("once");
    s.engine->removeEventListener(EventType::Click, "once");
    s.engine->removeEventListener(EventType::Click, "later");  // not called, even this time
  });
  s.engine->addEventListener(EventType::Click, "later", [&](Event&) { ran.push_back("later"); });
  s.engine->addEventListener(EventType::Click, "adder", [&](Event&) {
    s.engine->addEventListener(EventType::Click, "new", [&](Event&) { ran.push_back("new"); });
  });
  s.engine->dispatchEvent(EventType::Click);
  EXPECT_EQ(ran, (std::vector<std::string>{"once"}));
  // Now "adder" runs again, but its key "new" is taken, so nothing is added and "new" is heard
  // once.
  s.engine->dispatchEvent(EventType::Click);
  EXPECT_EQ(ran, (std::vector<std::string>{"once", "new"}));
}

// The button is taken out of the tree while its own listener runs. The press must still reach the
// engine, with the button as target; the Scene's pointer keeps the button alive meanwhile.
TEST(Events, ListenerThatTakesItsObjectAwayDuringDispatchIsSafe) {
  Scene s;
  bool engineSaw = false;
  s.button->addEventListener(EventType::Press, "gone", [&](Event&) { s.engine->removeAllChildren(); });
  s.engine->addEventListener(EventType::Press, "e", [&](Event& e) { engineSaw = e.target->name() == "button"; });
  s.stage->pointerPress({50, 50});
  EXPECT_TRUE(engineSaw);  // the path was fixed when the dispatch began
  EXPECT_EQ(s.engine->numChildren(), 0u);
}

// The pointer flags: who takes a press at (50, 50).
TEST(Events, PointerFlagsDecideTheTarget) {
  struct Case {
    const char* what;
    bool engineEnabled, engineChildren, buttonEnabled;
    const char* target;
  };
  // An object's own flag and its children flag work separately. The first decides whether it can
  // be the target itself, the second whether anything inside it can. In the fourth case the
  // button's flag is on and still does not count, because the engine has closed its children.
  std::vector<Case> cases = {
      {"all on: the button", true, true, true, "button"},
      {"button off: its parent takes it", true, true, false, "engine"},
      {"engine off, children on: the button still can", false, true, true, "button"},
      {"engine takes hits of its children as its own", true, false, true, "engine"},
      {"both off on the engine (input lock): nothing inside, the level takes it", false, false, true, "level"},
  };
  for (const auto& c : cases) {
    // A new Scene for each case, so that flags set by one do not carry over to the next.
    Scene s;
    s.engine->setMouseEnabled(c.engineEnabled);
    s.engine->setMouseChildren(c.engineChildren);
    s.button->setMouseEnabled(c.buttonEnabled);
    EXPECT_EQ(s.stage->hitTarget({50, 50})->name(), c.target) << c.what;
  }
}

TEST(Events, InputLockStopsEveryTapInsideTheLevelAndLetsItThroughBelow) {
  Scene s;
  int taps = 0;
  // Listens on the engine, not the button: the click is made on the button and bubbles up, which
  // is why one listener can count taps for the whole level.
  s.engine->addEventListener(EventType::Click, "zoomFun", [&](Event&) { ++taps; });
  s.stage->pointerPress({50, 50});
  s.stage->pointerRelease({50, 50});
  EXPECT_EQ(taps, 1);

  // enablefalse: both flags off on the engine clip.
  s.engine->setMouseEnabled(false);
  s.engine->setMouseChildren(false);
  // Without this line the level would take the hit, as in the last case of the test above, and it
  // would not go on to the clip below.
  s.level->setMouseEnabled(false);  // a holder that takes nothing itself
  s.stage->pointerPress({50, 50});
  s.stage->pointerRelease({50, 50});
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(s.stage->hitTarget({50, 50}), s.under.get());  // the hit goes on to what lies below

  // The level's own flag stays off here. That does not close what is inside it, so the button
  // takes the tap again and the count goes from 1 to 2.
  s.engine->setMouseEnabled(true);
  s.engine->setMouseChildren(true);
  s.stage->pointerPress({50, 50});
  s.stage->pointerRelease({50, 50});
  EXPECT_EQ(taps, 2);
}

TEST(Events, InvisibleObjectsTakeNoHitsAndEmptyPlacesGoToTheStage) {
  Scene s;
  s.button->setVisible(false);
  EXPECT_EQ(s.stage->hitTarget({50, 50}), s.under.get());
  // The clip below ends at 400 in both directions, so (700, 450) touches no child and the stage
  // itself is the target.
  EXPECT_EQ(s.stage->hitTarget({700, 450}), s.stage.get());
}

TEST(Events, ClickOnlyWhenPressAndReleaseAreOnTheSameObject) {
  Scene s;
  auto other = std::make_shared<MovieClip>();
  other->setName("other");
  other->setLook(boxLook(0, 0, 50, 50));
  other->setX(500);
  s.stage->addChild(other);
  // Both listeners sit on the stage and hear the events by bubbling, so the target in each entry
  // tells where the pointer was.
  s.listen(*s.stage, EventType::Click, "click");
  s.listen(*s.stage, EventType::Release, "release");

  s.stage->pointerPress({50, 50});
  s.stage->pointerRelease({520, 20});  // released on another object
  s.stage->pointerPress({50, 50});
  s.stage->pointerRelease({60, 60});   // same object: a click
  s.stage->pointerPress({520, 20});
  s.stage->pointerRelease({790, 470});  // release over nothing reaches the stage
  // Three releases but one click. A release goes to what lies under the pointer at that time, not
  // to what was pressed, and where a click follows, it comes after the release. Moving within the
  // button, from (50, 50) to (60, 60), does not spoil the click.
  EXPECT_EQ(s.log, (std::vector<std::string>{"release:other@stage", "release:button@stage", "click:button@stage",
                                             "release:stage@stage"}));
}

TEST(Events, PointerOutMoveAndLeave) {
  Scene s;
  s.listen(*s.button, EventType::PointerOut, "out");
  s.listen(*s.button, EventType::PointerMove, "move");
  s.listen(*s.stage, EventType::PointerLeave, "leave");
  s.stage->pointerMove({50, 50});
  // The move away is heard by the button only as an out; the move event itself goes to the new
  // target, here the empty stage.
  s.stage->pointerMove({600, 450});
  s.stage->pointerMove({50, 50});
  // Leaving the window while over the button gives the out first and then the leave on the stage,
  // so hover states are undone before the stage listener runs.
  s.stage->pointerLeave();
  EXPECT_EQ(s.log, (std::vector<std::string>{"move:button@button", "out:button@button", "move:button@button",
                                             "out:button@button", "leave:stage@stage"}));
}

TEST(Events, InputTextWithLimitChangeAndKeyUp) {
  auto stage = std::make_shared<Stage>();
  auto field = std::make_shared<TextField>();
  field->setType(TextFieldType::Input);
  // The limit counts characters, not bytes: the first accepted input is two characters in three
  // bytes and leaves room for one more.
  field->setMaxChars(3);
  field->setBox({0, 0, 100, 20});
  stage->addChild(field);
  int changes = 0, keys = 0;
  field->addEventListener(EventType::Change, "c", [&](Event&) { ++changes; });
  field->addEventListener(EventType::KeyUp, "k", [&](Event& e) { keys += e.keyCode == 65 ? 1 : 0; });

  // Text goes to the focused field, and nothing has focus until the press below.
  stage->textInput("x");  // no focus yet
  EXPECT_EQ(field->text(), "");
  stage->pointerPress({10, 10});
  ASSERT_EQ(stage->focus(), field.get());
  stage->textInput("a\xC3\xA9");  // "aé": two characters
  stage->textInput("bcd");         // only one more fits
  stage->textInput("e");           // full: nothing, no event
  stage->keyUp(65);
  // The literal is split because a hex escape takes as many hex digits as follow, and b is one.
  // Only the first letter of "bcd" was let in.
  EXPECT_EQ(field->text(), "a\xC3\xA9" "b");
  // One Change for each input that altered the text, however many characters it added: "aé" and
  // then "b". The rejected "e" gives none.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(keys, 1);
  // Each backspace removes a whole character, so the second one takes both bytes of the é and not
  // just the last. These two edits bring the count of changes to 4.
  stage->keyBackspace();
  stage->keyBackspace();
  EXPECT_EQ(field->text(), "a");
  field->setText("from code");  // no Change
  EXPECT_EQ(changes, 4);

  // Keyboard focus switched off for a subtree.
  field->setFocusEnabled(false);
  // The field had the focus before. After a press on it with focus switched off, nobody has it.
  stage->pointerPress({10, 10});
  EXPECT_EQ(stage->focus(), nullptr);
}

TEST(Events, EnterFrameGoesToEveryListeningObjectOnTheStageOnly) {
  auto stage = std::make_shared<Stage>();
  auto on = std::make_shared<MovieClip>();
  auto off = std::make_shared<MovieClip>();
  stage->addChild(on);
  int onCount = 0, offCount = 0;
  on->addEventListener(EventType::EnterFrame, "f", [&](Event&) { ++onCount; });
  // This clip listens but is never added to the stage, so its count must stay 0.
  off->addEventListener(EventType::EnterFrame, "f", [&](Event&) { ++offCount; });
  stage->tickFrame();
  stage->tickFrame();
  EXPECT_EQ(onCount, 2);
  EXPECT_EQ(offCount, 0);
}

// The frame walk passes over subtrees where nothing listens: a listener deep in a subtree made off
// the stage, then moved, taken away and put back, or whose siblings stop listening, still hears
// every frame it is on the stage for, in tree order.
TEST(Events, EnterFrameFollowsListenersThroughSubtreesAddedMovedAndTakenAway) {
  auto stage = std::make_shared<Stage>();
  auto a = std::make_shared<MovieClip>();
  auto b = std::make_shared<MovieClip>();
  auto inner = std::make_shared<MovieClip>();
  auto deep = std::make_shared<MovieClip>();
  auto first = std::make_shared<MovieClip>();
  std::vector<std::string> log;
  // The name is passed in because these clips have none set. The key "f" can be the same for all
  // of them, since keys are kept per object.
  auto listen = [&log](MovieClip& m, const std::string& name) {
    m.addEventListener(EventType::EnterFrame, "f", [&log, name](Event&) { log.push_back(name); });
  };
  inner->addChild(deep);
  listen(*deep, "deep");  // listening before its subtree is on the stage
  a->addChild(inner);
  stage->addChild(first);
  stage->addChild(a);
  stage->addChild(b);
  listen(*first, "first");
  stage->tickFrame();
  // The order is that of the tree, not of listening: deep began to listen before first did, but
  // first is the stage's first child.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "deep"}));

  log.clear();
  // Adding to a new parent also takes inner out of a. The walk has to find the listener under b
  // from now on.
  b->addChild(inner);  // moved from a to b
  listen(*b, "b");
  stage->tickFrame();
  // A parent hears the frame before its children, so b comes before deep.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "b", "deep"}));

  log.clear();
  // The subtree keeps its listener while it is off the stage; it is only not walked. That is why
  // deep is heard again further down without a new call to listen.
  b->removeChild(inner.get());
  b->removeEventListener(EventType::EnterFrame, "f");
  stage->tickFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));

  log.clear();
  first->removeAllEventListeners();
  // Here a, which has no listener itself, again leads to one two levels down and must not be
  // passed over.
  a->addChild(inner);  // back on the stage
  stage->tickFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"deep"}));

  log.clear();
  // The listener moves up from deep to inner: one goes and one comes in the same subtree, and the
  // walk must still enter it.
  deep->removeEventListener(EventType::EnterFrame, "f");
  listen(*inner, "inner");
  stage->tickFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"inner"}));
}

TEST(Events, ApplicationKeysIdleAndLifecycle) {
  Application app;
  app.setIdleThreshold(45000);
  std::vector<std::string> log;
  // The result of keyDown tells whether the default action may go on, so a listener that prevents
  // it turns the answer to false for Back, while Menu stays true.
  app.addListener(AppEventType::KeyDown, "back", [&](AppEvent& e) {
    if (e.key == AppKey::Back) e.preventDefault();
  });
  app.addListener(AppEventType::UserIdle, "idle", [&](AppEvent&) { log.push_back("idle"); });
  app.addListener(AppEventType::Deactivate, "d", [&](AppEvent&) { log.push_back("deactivate"); });
  app.addListener(AppEventType::StoragePermission, "p", [&](AppEvent& e) { log.push_back(e.status); });
  EXPECT_FALSE(app.keyDown(AppKey::Back));  // default cancelled
  EXPECT_TRUE(app.keyDown(AppKey::Menu));

  // The first look starts the count at 0. At 44999 the threshold is one short, at 45000 it is
  // reached and idle fires, and at 90000 it stays silent because no input came between.
  app.advanceTime(0);
  app.advanceTime(44999);
  app.advanceTime(45000);
  app.advanceTime(90000);  // once only
  // The input carries no time of its own. The next look, at 90001, becomes its time, so the second
  // idle is due at 90001 + 45000 = 135001.
  app.noteInput();
  app.advanceTime(90001);
  app.advanceTime(135001);
  app.deactivate();
  app.deactivate();
  app.storagePermissionResult("denied");
  // Two calls of deactivate give one entry: the second finds the application already inactive and
  // sends nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"idle", "idle", "deactivate", "denied"}));
}

TEST(Events, PassingTheIdleThresholdFiresOnceUntilNewInputEvenRightAfterAnInput) {
  // Passing the threshold acts as if the whole idle time had gone by at once. It shares the
  // fired-once state with the ordinary watch, so either way of reaching idle keeps the other
  // silent until there is new input.
  struct Case {
    const char* what;
    std::vector<const char*> steps;  // "input", "tick" (the loop's look), "pass" (`app idle`)
    int idles;
  };
  const Case cases[] = {
      {"before the watch ever looked", {"pass"}, 1},
      {"right after an input the watch has not seen", {"tick", "input", "pass"}, 1},
      {"twice with no input between", {"tick", "pass", "tick", "pass"}, 1},
      {"again after new input", {"tick", "pass", "input", "pass"}, 2},
      {"after the threshold already fired", {"tick", "late tick", "pass"}, 1},
  };
  for (const Case& c : cases) {
    Application app;
    app.setIdleThreshold(45000);
    int idles = 0;
    app.addListener(AppEventType::UserIdle, "idle", [&](AppEvent&) { ++idles; });
    double now = 0;
    // Each step is copied into a std::string, so the comparisons below look at the text and not at
    // the addresses of the literals.
    for (std::string step : c.steps) {
      now += 10;
      if (step == "input") app.noteInput();
      if (step == "tick") app.advanceTime(now);
      // Jumps the clock by a full threshold: with the first look at 10, this one is at 20 + 45000
      // = 45020, so idle fires by itself and the pass that follows must add nothing.
      if (step == "late tick") app.advanceTime(now += 45000);
      if (step == "pass") app.passIdleThreshold(now);
    }
    EXPECT_EQ(idles, c.idles) << c.what;
    // The pass must not work by lowering the threshold, as later idle times would then come too
    // early.
    EXPECT_EQ(app.idleThreshold(), 45000) << "the player's threshold stays";
  }
}

}  // namespace
}  // namespace bc
