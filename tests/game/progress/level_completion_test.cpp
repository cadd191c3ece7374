/*
 * Finishes levels through `shared_object` and checks the three places a completion leaves its
 * traces: the fields of the state, the player-state record `sharedobj3`, and the calls made on the
 * host. The fake host supplies the views and can be told to fail, and its hook lets a test look at
 * the state in the middle of a completion. Some tests also restore the written record into a fresh
 * state, which shows that the keys can be read back. Nothing is written to disk: a save here is
 * only a recorded call and a status.
 */
#include "progress/level_completion.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "progress/save_keys.h"
#include "runtime/display/movie_clip.h"

namespace bc {
namespace {

// A host that records every call in order; `onCall` sees the state at the moment of each call.
class FakeHost : public CompletionHost {
 public:
  std::vector<std::string> calls;
  // Runs before the call is added to `calls`, so a hook sees the state as the completion left it
  // on reaching that step.
  std::function<void(const std::string&)> onCall;
  // Factories by class name, so each request gets a new object. Erasing an entry makes `getClass`
  // fail for that name.
  std::map<std::string, std::function<DisplayObjectPtr()>> classes;
  // When false, `completionView` is null as well, so one switch takes away both the level and its
  // completion screen.
  bool attached = true;
  std::shared_ptr<MovieClip> view = std::make_shared<MovieClip>();
  std::shared_ptr<MovieClip> promo = std::make_shared<MovieClip>();
  // A button's number is the index into this list: "a3" takes entry 3. Entry 0 only fills the
  // place before "a1", and the empty entry 4 gives the tests a button without a link.
  ListPtr links = makeList({Value(""), Value("https://a.example/1"), Value("https://a.example/2"),
                            Value("https://a.example/3"), Value(""), Value("https://a.example/5")});
  bool saveFails = false;

  // Builds the smallest completion screen the tests need: a next button to hide and the holder
  // "mccs" that receives the strip.
  FakeHost() {
    auto next = std::make_shared<MovieClip>();
    next->setName("next_btn");
    view->addChild(next);
    auto holder = std::make_shared<MovieClip>();
    holder->setName("mccs");
    view->addChild(holder);
    classes["MoreGames_mc"] = [] {
      auto strip = std::make_shared<MovieClip>();
      for (int b = 1; b <= 5; ++b) {
        auto button = std::make_shared<MovieClip>();
        button->setName("a" + std::to_string(b));
        strip->addChild(button);
      }
      return strip;
    };
    classes["promo45_panel_mc"] = [] {
      auto panel = std::make_shared<MovieClip>();
      auto skip = std::make_shared<MovieClip>();
      skip->setName("skipBtn");
      panel->addChild(skip);
      return panel;
    };
  }

  void Playsound1(std::string_view name) override { call("Playsound1(" + std::string(name) + ")"); }
  void btnSoundFun() override { call("btnSoundFun"); }
  void soundOff() override { call("soundOff"); }
  // The interface makes this const while recording changes the fake, hence the cast. That is
  // defined behaviour because the tests create their hosts as non-const objects.
  Result<DisplayObjectPtr> getClass(std::string_view name) const override {
    const_cast<FakeHost*>(this)->call("getClass(" + std::string(name) + ")");
    auto it = classes.find(std::string(name));
    if (it == classes.end()) return fail("no class " + std::string(name));
    return it->second();
  }
  bool levelAttached() const override { return attached; }
  void dropLevelRecord() override { call("dropLevelRecord"); }
  std::shared_ptr<DisplayContainer> completionView() override { return attached ? view : nullptr; }
  std::shared_ptr<DisplayContainer> promoHolder() override { return promo; }
  ListPtr moreGamesLinks() const override { return links; }
  void openInBrowser(std::string_view url) override { call("openInBrowser(" + std::string(url) + ")"); }
  void completionTests() override { call("completionTests"); }
  void TimecheckArr() override { call("TimecheckArr"); }
  void AchievementFun() override { call("AchievementFun"); }
  void TresureFun() override { call("TresureFun"); }
  void RateAppearIn5() override { call("RateAppearIn5"); }
  void submitScore(std::int32_t score) override { call("submitScore(" + std::to_string(score) + ")"); }
  void GAnalytics_Leve_Completed(int level) override { call("GAnalytics_Leve_Completed(" + std::to_string(level) + ")"); }
  Status SaveData() override {
    // Recorded before the outcome is chosen, so failed saves count too.
    call("SaveData");
    return saveFails ? Status(fail("disk full")) : Status::success();
  }

  // Compares whole strings, arguments included: "submitScore(2)" does not match "submitScore(5)".
  int count(const std::string& c) const { return static_cast<int>(std::count(calls.begin(), calls.end(), c)); }
  // The strip placed in the holder, or null when the holder is missing or empty. The pointer is
  // borrowed from the view, so it is good only while the strip stays there.
  DisplayContainer* strip() const {
    DisplayObject* holder = view->childByName("mccs");
    auto* c = holder ? holder->asContainer() : nullptr;
    return c && c->numChildren() > 0 ? c->childAt(0)->asContainer() : nullptr;
  }

 private:
  // The hook comes first and the record second; a hook that reads `calls` does not yet find the
  // current one.
  void call(std::string c) {
    if (onCall) onCall(c);
    calls.push_back(std::move(c));
  }
};

// `record` is built on `state` and `host`, so it is declared after them and destroyed before them.
struct Completion : ::testing::Test {
  ShellState state;
  FakeHost host;
  LevelCompletion record{state, host};

  // The map of finished levels, keyed "Game" plus the level number. It is the live record, so
  // changes through the returned pointer change the state.
  RecordPtr map() const { return state.sharedobj->get("data").asRecord(); }
  // Reads the player-state record in memory, which is what a save would write, not a file.
  Value saved(const std::string& key) const { return state.sharedobj3->get(key); }
  void finish(int level) { map()->set("Game" + std::to_string(level), Value(true)); }
  std::int32_t stars(int level) const { return state.StarArray->at(static_cast<std::size_t>(level)).toInt32(); }
  // Sends the click straight to the named child without any pointer rules, so visibility and
  // overlap play no part. The child must exist, as the lookup is dereferenced unchecked.
  void click(DisplayContainer& in, const std::string& button) {
    Event e;
    e.type = EventType::Click;
    in.childByName(button)->dispatchEvent(e);
  }
};

TEST_F(Completion, StepsRunInOrderAndEachSeesTheStepsBeforeIt) {
  state.ssst = 7;
  state.starCount = 2;
  state.timeValue = 321;
  state.hintUse[7] = 4;
  state.TotalstarCount = 10;
  std::vector<std::string> seen;
  // Each note is taken in the middle of the run, since the final state alone could not show which
  // step came first.
  host.onCall = [&](const std::string& c) {
    if (c == "completionTests") seen.push_back("hints at tests " + std::to_string(state.hintUse[7]));
    if (c == "TimecheckArr") seen.push_back("finished at check " + std::to_string(state.G_count));
    if (c == "AchievementFun") seen.push_back("stars at missions " + std::to_string(state.TotalstarCount));
    if (c == "TresureFun") seen.push_back("finished at chests " + std::to_string(state.G_count));
  };

  ASSERT_TRUE(record.shared_object(7));

  // The first save belongs to opening level 8 and the second closes the completion. The score is
  // 2, the sum of the stars kept per level, and not the running total of 12.
  const std::vector<std::string> expected = {
      "Playsound1(clap)", "dropLevelRecord", "SaveData", "getClass(MoreGames_mc)", "completionTests",
      "TimecheckArr",     "AchievementFun",  "TresureFun", "submitScore(2)",        "SaveData",
      "GAnalytics_Leve_Completed(7)"};
  EXPECT_EQ(host.calls, expected);
  // The mission tests read the marks before they are cleared; the later checks see the new counts.
  EXPECT_EQ(seen, (std::vector<std::string>{"hints at tests 4", "finished at check 1", "stars at missions 12",
                                            "finished at chests 1"}));
  EXPECT_EQ(state.hintUse[7], 0);
  EXPECT_FALSE(state.funHomevar);
}

TEST_F(Completion, RecordsTheLevelAndTheWrittenKeysRestoreIntoAFreshState) {
  state.starCount = 3;
  state.ReplyUseCount = 1;
  finish(1);
  (*state.StarArray).items[1] = Value(2);
  // Held on to so that the test can later tell a replaced record from one that was merely emptied.
  RecordPtr before = state.Game[7];
  before->set("saved", Value("saved"));
  state.SaveObj->set("Game7", Value(before));

  ASSERT_TRUE(record.shared_object(7));

  EXPECT_TRUE(state.isWaitingTimeRemove_level[8]);
  EXPECT_TRUE(map()->get("Game7").strictEquals(Value(true)));
  EXPECT_EQ(stars(7), 3);
  // Level 1 was finished before and level 7 is new, which makes 2. The kept stars are 2 + 3 = 5,
  // while the running total began at 0 and gains only this completion's 3.
  EXPECT_EQ(state.G_count, 2);
  EXPECT_EQ(state.StarForAchieve, 5);
  EXPECT_EQ(state.TotalstarCount, 3);
  EXPECT_EQ(state.ReplyUseCount, 2);
  // The level's in-progress record is a new empty one, in the field and in both records.
  ASSERT_TRUE(state.Game[7]);
  EXPECT_NE(state.Game[7], before);
  EXPECT_TRUE(state.Game[7]->empty());
  // The same object, not an equal copy: later changes to the level's record must reach the
  // game-data record too.
  EXPECT_EQ(state.SaveObj->get("Game7").asRecord(), state.Game[7]);
  ASSERT_TRUE(saved("Game7").isRecord());
  EXPECT_TRUE(saved("Game7").asRecord()->empty());

  // What a later start reads back from the player-state record.
  ShellState next;
  // Goes through the real restore, so a key written under another name or with a value outside its
  // range would show up here.
  const RestoreOutcome out = restoreFrom(state.sharedobj3, SaveRecord::PlayerState, next);
  EXPECT_TRUE(out.refused.empty());
  EXPECT_TRUE(next.isWaitingTimeRemove_level[8]);
  EXPECT_TRUE(next.sharedobj->get("data").get("Game7").strictEquals(Value(true)));
  EXPECT_EQ(next.StarArray->at(7).toInt32(), 3);
  EXPECT_EQ(next.G_count, 2);
  EXPECT_EQ(next.StarForAchieve, 5);
  EXPECT_EQ(next.TotalstarCount, 3);
  EXPECT_EQ(next.ReplyUseCount, 2);
  EXPECT_FALSE(next.levelComplete);
}

TEST_F(Completion, ALevelKeepsItsLatestStarsButNeverLosesThree) {
  struct Case {
    std::int32_t before, now, kept;
  };
  // The latest result replaces the old one even when it is lower, so 2 then 1 keeps 1. Only a 3
  // stands, so 3 then 1 keeps 3.
  for (const Case c : {Case{0, 2, 2}, Case{2, 1, 1}, Case{1, 3, 3}, Case{3, 1, 3}, Case{3, 3, 3}}) {
    SCOPED_TRACE(std::to_string(c.before) + " then " + std::to_string(c.now));
    ShellState s;
    FakeHost h;
    LevelCompletion r{s, h};
    s.StarArray->items[12] = Value(c.before);
    // A second level with stars shows that the score is a sum over levels: with 3 then 1 on level
    // 12, it is 3 + 2 = 5.
    s.StarArray->items[40] = Value(2);
    s.starCount = c.now;
    ASSERT_TRUE(r.shared_object(12));
    EXPECT_EQ(s.StarArray->at(12).toInt32(), c.kept);
    EXPECT_EQ(s.StarForAchieve, c.kept + 2);
    EXPECT_EQ(s.sharedobj3->get("StarForAchieve").toInt32(), c.kept + 2);
    EXPECT_EQ(h.count("submitScore(" + std::to_string(c.kept + 2) + ")"), 1);
    // Every completion counts its stars for the missions, kept or not.
    EXPECT_EQ(s.TotalstarCount, c.now);
  }
}

TEST_F(Completion, AStarCountOutsideZeroToThreeCannotSpoilTheSavedStars) {
  state.starCount = 7;
  ASSERT_TRUE(record.shared_object(3));
  // 7 is brought down to 3 before it is stored, and the restore below then refuses nothing.
  EXPECT_EQ(stars(3), 3);
  ShellState next;
  const RestoreOutcome out = restoreFrom(state.sharedobj3, SaveRecord::PlayerState, next);
  EXPECT_TRUE(out.refused.empty());
  EXPECT_EQ(next.StarArray->at(3).toInt32(), 3);
}

// Only a real true under an existing level's number counts. False, the text "true" and level 200
// are passed over, so level 1 and the newly finished level 4 make 2.
TEST_F(Completion, FinishedLevelsCountOnlyTheLevelsMarkedTrue) {
  map()->set("Game1", Value(true));
  map()->set("Game2", Value(false));
  map()->set("Game3", Value("true"));
  map()->set("Game200", Value(true));
  ASSERT_TRUE(record.shared_object(4));
  EXPECT_EQ(state.G_count, 2);
  EXPECT_EQ(saved("G_count").toInt32(), 2);
  // A replay finishes no further level.
  ASSERT_TRUE(record.shared_object(4));
  EXPECT_EQ(state.G_count, 2);
}

TEST_F(Completion, APaidLevelSkipRecordsWithoutStarsClapOrLevelMissions) {
  // This flag, set before the call, is what marks the completion as a skip; the completion clears
  // it again in the state and in the record.
  state.levelComplete = true;
  state.starCount = 2;
  state.StarArray->items[9] = Value(1);
  state.ReplyUseCount = 1;
  state.TotalstarCount = 5;

  ASSERT_TRUE(record.shared_object(9));

  EXPECT_EQ(host.count("Playsound1(clap)"), 0);
  EXPECT_EQ(host.count("completionTests"), 0);
  EXPECT_EQ(host.count("TimecheckArr"), 0);
  EXPECT_EQ(host.count("AchievementFun"), 1);
  // The level keeps its earlier 1 and does not take the 2 of this run, yet the running total still
  // grows from 5 to 7.
  EXPECT_EQ(stars(9), 1);
  EXPECT_EQ(state.ReplyUseCount, 1);
  EXPECT_TRUE(map()->get("Game9").strictEquals(Value(true)));
  EXPECT_TRUE(state.isWaitingTimeRemove_level[10]);
  EXPECT_EQ(state.TotalstarCount, 7);
  EXPECT_FALSE(state.levelComplete);
  EXPECT_TRUE(saved("levelComplete").strictEquals(Value(false)));
  EXPECT_EQ(host.count("SaveData"), 2);
}

TEST_F(Completion, TheLastLevelHidesNextAndOpensNoFurtherLevel) {
  ASSERT_TRUE(record.shared_object(kLevelCount));
  EXPECT_FALSE(host.view->childByName("next_btn")->visible());
  EXPECT_TRUE(map()->get("Game101").strictEquals(Value(true)));
  // Only the final save: no level was opened.
  EXPECT_EQ(host.count("SaveData"), 1);
  // Opening a level writes keys that end in its number, so none may mention level 102, which does
  // not exist.
  for (const std::string& key : state.sharedobj3->keys()) EXPECT_EQ(key.find("_102"), std::string::npos) << key;

  // The other side of the boundary: level 100 still has a level after it, so next stays visible
  // and 101 opens. A fresh state and host keep the hidden button of the first part out of it.
  ShellState s;
  FakeHost h;
  LevelCompletion r{s, h};
  ASSERT_TRUE(r.shared_object(100));
  EXPECT_TRUE(h.view->childByName("next_btn")->visible());
  EXPECT_TRUE(s.isWaitingTimeRemove_level[101]);
}

TEST_F(Completion, ALevelNumberOutsideTheGameRecordsNothing) {
  // The last number is 102, one past the end. The refusal must come before any step, so not even a
  // sound is recorded.
  for (int level : {0, -1, kLevelCount + 1}) {
    SCOPED_TRACE(level);
    EXPECT_FALSE(record.shared_object(level));
  }
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(map()->empty());
  EXPECT_EQ(state.G_count, 0);
}

// A view that cannot be made or placed is left out; the completion is recorded all the same.
TEST_F(Completion, MissingOptionalViewsLeaveTheBookkeepingWhole) {
  struct Case {
    const char* what;
    // Applied before the completion runs, to a host that is otherwise whole.
    std::function<void(FakeHost&)> breakIt;
  };
  const std::vector<Case> cases = {
      {"no strip or promotion class", [](FakeHost& h) { h.classes.clear(); }},
      {"no level attached", [](FakeHost& h) { h.attached = false; }},
      {"a completion view without its holder", [](FakeHost& h) { h.view->removeChild(h.view->childByName("mccs")); }},
      {"no promotion holder", [](FakeHost& h) { h.promo = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShellState s;
    FakeHost h;
    c.breakIt(h);
    LevelCompletion r{s, h};
    RecordPtr done = s.sharedobj->get("data").asRecord();
    // Every section final except 45 is marked, so finishing 45 is the tenth. Each case thus also
    // goes through the promotion, where the missing class or holder matters.
    for (int final : kSectionFinals) {
      if (final != 45) done->set("Game" + std::to_string(final), Value(true));
    }
    s.starCount = 2;

    ASSERT_TRUE(r.shared_object(45));

    EXPECT_TRUE(s.isWaitingTimeRemove_level[46]);
    EXPECT_TRUE(s.sharedobj3->get("isWaitingTimeRemove_level_46").strictEquals(Value(true)));
    EXPECT_TRUE(done->get("Game45").strictEquals(Value(true)));
    EXPECT_EQ(s.StarArray->at(45).toInt32(), 2);
    EXPECT_EQ(s.G_count, 10);
    EXPECT_TRUE(s.GameCompleted2);
    EXPECT_TRUE(s.sharedobj3->get("PromoStart").strictEquals(Value(true)));
    ASSERT_FALSE(h.calls.empty());
    // The analytics call ends the sequence, so finding it last shows that the missing view did not
    // cut the completion short.
    EXPECT_EQ(h.calls.back(), "GAnalytics_Leve_Completed(45)");
    EXPECT_EQ(h.count("SaveData"), 2);
  }
}

TEST_F(Completion, UseMarksAreClearedInMemoryAndInTheRecordAndTheCompletionIsCounted) {
  state.ssst = 14;
  state.puzzleskip[14] = 2;
  state.hintUse[14] = 6;
  state.puzzleskip_var[14] = true;
  state.hintUse_var[14] = true;
  state.VideoUse_var[14] = true;
  state.ReplyUseCount = 3;
  for (const char* key : {"puzzleskip_14", "hintUse_14", "puzzleskip_var_14", "hintUse_var_14", "VideoUse_var_14",
                          "ReplyUseCount"}) {
    // The marks are put into the record first. Otherwise a zero read later could come from a key
    // that was never there instead of one that was cleared.
    ASSERT_TRUE(writeKey(state, SaveRecord::PlayerState, key));
  }
  // Another level's marks are not the finished level's.
  state.hintUse[15] = 1;

  ASSERT_TRUE(record.shared_object(14));

  EXPECT_EQ(state.puzzleskip[14], 0);
  EXPECT_EQ(state.hintUse[14], 0);
  EXPECT_FALSE(state.puzzleskip_var[14] || state.hintUse_var[14] || state.VideoUse_var[14]);
  EXPECT_EQ(state.hintUse[15], 1);
  EXPECT_EQ(saved("puzzleskip_14").toInt32(), 0);
  EXPECT_EQ(saved("hintUse_14").toInt32(), 0);
  for (const char* key : {"puzzleskip_var_14", "hintUse_var_14", "VideoUse_var_14"}) {
    EXPECT_TRUE(saved(key).strictEquals(Value(false))) << key;
  }
  EXPECT_EQ(state.ReplyUseCount, 4);
  EXPECT_EQ(saved("ReplyUseCount").toInt32(), 4);
}

TEST_F(Completion, TheRatingPromptComesOnItsLevelsUntilThePlayerAnswers) {
  struct Case {
    int level;
    bool answered;
    int prompts;
  };
  // Levels 5 and 95 prompt and 45 does not; an answer given earlier silences level 5.
  for (const Case c : {Case{5, false, 1}, Case{95, false, 1}, Case{45, false, 0}, Case{5, true, 0}}) {
    SCOPED_TRACE(c.level);
    ShellState s;
    FakeHost h;
    LevelCompletion r{s, h};
    // True means that the player has already answered, the reverse of what the name suggests.
    s.NotRated = c.answered;
    ASSERT_TRUE(r.shared_object(c.level));
    EXPECT_EQ(h.count("RateAppearIn5"), c.prompts);
  }
}

TEST_F(Completion, ChestsAreAwardedUpToSixtyFinishedLevels) {
  // With 59 levels done, level 60 makes the count 60 and still awards a chest; level 61 makes it
  // 61 and does not. The host's calls are not cleared between the two, so the count stays 1.
  for (int l = 1; l <= 59; ++l) finish(l);
  ASSERT_TRUE(record.shared_object(60));
  EXPECT_EQ(state.G_count, 60);
  EXPECT_EQ(host.count("TresureFun"), 1);
  ASSERT_TRUE(record.shared_object(61));
  EXPECT_EQ(state.G_count, 61);
  EXPECT_EQ(host.count("TresureFun"), 1);
}

TEST_F(Completion, TheTenthSectionFinalStartsThePromotionUntilItIsSkipped) {
  for (int final : kSectionFinals) {
    if (final != 45) finish(final);
  }
  // Nine finals are done and 44 is not the missing one, so nothing starts yet.
  ASSERT_TRUE(record.shared_object(44));
  EXPECT_FALSE(state.PromoStart);
  EXPECT_EQ(host.promo->numChildren(), 0u);

  ASSERT_TRUE(record.shared_object(45));
  EXPECT_EQ(host.count("soundOff"), 1);
  EXPECT_TRUE(state.GameCompleted2 && state.PromoStart);
  EXPECT_TRUE(saved("GameCompleted2").strictEquals(Value(true)));
  ASSERT_EQ(host.promo->numChildren(), 1u);

  // Shown again at the next completion, in place of the one still up.
  ASSERT_TRUE(record.shared_object(46));
  ASSERT_EQ(host.promo->numChildren(), 1u);

  host.calls.clear();
  // The click handler has to survive the removal of its own panel, which is gone once the click
  // returns.
  click(*host.promo->childAt(0)->asContainer(), "skipBtn");
  EXPECT_EQ(host.calls, (std::vector<std::string>{"btnSoundFun", "SaveData"}));
  EXPECT_TRUE(state.PromoSkipVar);
  EXPECT_TRUE(saved("PromoSkipVar").strictEquals(Value(true)));
  EXPECT_EQ(host.promo->numChildren(), 0u);

  // The skip is remembered in the state, so a later completion neither stops the sound nor places
  // the panel, although all ten finals remain finished.
  ASSERT_TRUE(record.shared_object(47));
  EXPECT_EQ(host.count("soundOff"), 0);
  EXPECT_EQ(host.promo->numChildren(), 0u);
}

TEST_F(Completion, TheMoreGamesStripOpensItsLinks) {
  ASSERT_TRUE(record.shared_object(2));
  DisplayContainer* strip = host.strip();
  ASSERT_NE(strip, nullptr);
  host.calls.clear();
  click(*strip, "a3");
  click(*strip, "a4");  // its link is empty: nothing opens
  click(*strip, "a5");
  EXPECT_EQ(host.calls, (std::vector<std::string>{"openInBrowser(https://a.example/3)", "openInBrowser(https://a.example/5)"}));

  // Buttons outside the list, or with no number, open nothing.
  host.calls.clear();
  // "a9" lies past the six entries, "ab" and "a" carry no number, and "a-1" would be a negative
  // index.
  for (const char* name : {"a9", "ab", "a", "a-1"}) {
    auto button = std::make_shared<MovieClip>();
    button->setName(name);
    Event e;
    e.type = EventType::Click;
    // Set by hand because the handler is called directly; a dispatch would otherwise fill it in.
    e.currentTarget = button.get();
    record.teskClick1(e);
  }
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(Completion, AFailedSaveStillLeavesTheCompletionInMemory) {
  // The save reports failure, but the completion still succeeds, keeps its changes in memory for a
  // later save and runs to its last step.
  host.saveFails = true;
  state.starCount = 1;
  ASSERT_TRUE(record.shared_object(20));
  EXPECT_TRUE(map()->get("Game20").strictEquals(Value(true)));
  EXPECT_TRUE(state.isWaitingTimeRemove_level[21]);
  EXPECT_EQ(stars(20), 1);
  EXPECT_EQ(host.calls.back(), "GAnalytics_Leve_Completed(20)");
}

}  // namespace
}  // namespace bc
