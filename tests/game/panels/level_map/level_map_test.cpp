// The level map: its four views, the lock state of the level buttons, the level tap, the map
// tutorial, the return from a level and the operations the outer clip calls.
#include <algorithm>

#include "panels/level_map/level_map_tables.h"
#include "panels/level_map/map_view_helpers.h"
#include "tests/game/panels/level_map/level_map_fixture.h"

namespace bc::test {
namespace {

using MapTest = MapStage;

// ---- the first run: map 2 under its cover, the control room, section 1, level 1 ----

TEST_F(MapTest, AFirstRunLeadsFromMap2ThroughTheControlRoomAndSection1IntoLevel1) {
  showMap();
  ASSERT_TRUE(map->gallery_items2->visible());
  EXPECT_FALSE(map->gallery_items1->visible());
  EXPECT_TRUE(child(map->gallery_items2, "mc")->visible());
  EXPECT_TRUE(child(map->gallery_items2, "tut1")->visible());
  EXPECT_TRUE(child(map->gallery_items2, "skipBtn")->visible());
  // This holds in two cases: the tap finds no way to the Home button, or it lands and the title
  // isn't asked for. The empty check comes before back(), which must not be called on an empty
  // list.
  EXPECT_FALSE(tapMap("Homebtn") && !host->calls.empty() && host->calls.back() == "showScreen title1");

  ASSERT_TRUE(tap(map->gallery_items2, "cntrlRoom"));
  EXPECT_EQ(map->currentFrame(), 2);
  EXPECT_EQ(saved("TutorialVar1"), "true");
  ASSERT_NE(map->ControlRoom, nullptr);
  EXPECT_TRUE(child(map->ControlRoom, "tut2")->visible());
  // Map 2 cannot be chosen during the tutorial.
  ASSERT_TRUE(tap(map->ControlRoom, "map2"));
  // The tap above did land, as its ASSERT shows, so the button is on top and takes the press. The
  // refusal lies in what the map does with the tap.
  EXPECT_EQ(map->currentFrame(), 2);

  takeCalls();
  ASSERT_TRUE(tap(map->ControlRoom, "map1"));
  EXPECT_EQ(map->currentFrame(), 3);
  EXPECT_EQ(saved("TutorialVar2"), "true");
  ASSERT_TRUE(map->gallery_items1->visible());
  EXPECT_FALSE(map->gallery_items2->visible());
  EXPECT_FALSE(child(map->gallery_items1, "infoBtn")->visible());
  EXPECT_EQ(sectionButton(1)->currentFrame(), 2);
  EXPECT_EQ(caption(sectionButton(7)), "7");
  // Only section 1 takes taps while the tutorial runs.
  ASSERT_TRUE(tap(sectionButton(2)));
  EXPECT_TRUE(map->gallery_items1->visible());

  ASSERT_TRUE(tap(sectionButton(1)));
  ASSERT_TRUE(map->LevelPanel->visible());
  EXPECT_FALSE(map->gallery_items1->visible());
  EXPECT_EQ(map->LevelPanel->x(), 0);
  EXPECT_EQ(saved("LevelSelect"), "1");
  EXPECT_EQ(button(1)->currentFrame(), 2);
  EXPECT_EQ(button(2)->currentFrame(), 1);
  EXPECT_EQ(caption(button(3)), "3");
  EXPECT_TRUE(child(map->LevelPanel, "tut2")->visible());

  // Level buttons enter nothing until the start delay has run out in virtual time. Without this
  // step the tap on level 1 would end the tutorial but leave the map on frame 3.
  settle();
  takeCalls();
  ASSERT_TRUE(tap(button(1)));
  EXPECT_EQ(state().ssst, 1);
  EXPECT_EQ(saved("ssst"), "1");
  EXPECT_TRUE(state().GameEnter);
  EXPECT_TRUE(state().TutorialVar4);
  EXPECT_EQ(saved("TutorialVar4"), "true");
  EXPECT_EQ(map->currentFrame(), 1);
  EXPECT_FALSE(map->LevelPanel->visible());
  EXPECT_FALSE(map->LevelBG->visible());
  const auto calls = takeCalls();
  ASSERT_FALSE(calls.empty());
  // The fake host writes ssst into the entry when it is called, so "GameLoadfun 1" also proves
  // that ssst was set before the load was asked for. Being last, it comes after the sound and any
  // save.
  EXPECT_EQ(calls.back(), "GameLoadfun 1");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "btnSoundFun"), calls.end());
}

TEST_F(MapTest, ATapWithinTheStartDelayEntersNothingButEndsTheTutorial) {
  // With mapStr at 1 the build opens the sections panel. Outside a return from a level, showMap
  // without it brings up map 2, so tests set it again before each build that must start at the
  // sections.
  map->mapStr = 1;
  showMap();
  ASSERT_TRUE(tap(sectionButton(1)));
  // Stops 100 ms short of the delay. The tap then has half its effect: the tutorial ends and is
  // saved, while ssst stays 0 and no load is asked for.
  loop.advance(LevelMapClip::kStartDelayMs - 100);
  takeCalls();
  ASSERT_TRUE(tap(button(1)));
  EXPECT_TRUE(state().TutorialVar4);
  EXPECT_EQ(saved("TutorialVar4"), "true");
  EXPECT_EQ(state().ssst, 0);
  EXPECT_FALSE(called("GameLoadfun 1"));
  EXPECT_EQ(map->currentFrame(), 3);
  settle();
  ASSERT_TRUE(tap(button(1)));
  EXPECT_TRUE(called("GameLoadfun 1"));
}

// ---- the level tap by lock state ----

TEST_F(MapTest, OpenAndFinishedLevelsAreEnteredAndALockedOneShowsTheLockedMessage) {
  pastTutorial();
  // Finished and open are kept in different places: finish writes a "Game1" key into the data
  // record, open sets a flag in isWaitingTimeRemove_level. Either one must let the level be
  // entered.
  finish(1);
  open(2);
  struct Case {
    int level;
    bool enters;
  };
  for (const Case c : {Case{1, true}, Case{2, true}, Case{3, false}, Case{44, false}}) {
    SCOPED_TRACE(c.level);
    // An entered level leaves GameEnter true, so without this reset the locked cases would see the
    // value left by the case before them.
    state().GameEnter = false;
    map->mapStr = 1;
    showMap();
    ASSERT_TRUE(tap(sectionButton(level_map::sectionOf(c.level))));
    settle();
    takeCalls();
    ASSERT_TRUE(tap(button(c.level)));
    // ssst takes the tapped number even when the level is locked, so a changed ssst does not mean
    // that a level was entered. GameEnter and the GameLoadfun call tell that.
    EXPECT_EQ(state().ssst, c.level);
    EXPECT_EQ(state().GameEnter, c.enters);
    EXPECT_EQ(called("GameLoadfun " + std::to_string(c.level)), c.enters);
    EXPECT_EQ(called("levelUnlockPop"), !c.enters);
    EXPECT_EQ(map->currentFrame(), c.enters ? 1 : 3);
  }
}

TEST_F(MapTest, UnderTheCoverMap2TellsItIsLockedAndWithoutItALockedLevelSaysSo) {
  pastTutorial();
  showMap();
  settle();
  ASSERT_TRUE(child(map->gallery_items2, "mc")->visible());
  // The cover lies over the buttons: the tap is the cover's.
  EXPECT_FALSE(tap(button(50)));
  // tapAt names the stage point itself, while tap aims at the centre of the target's bounds. The
  // two messages differ: the cover calls LevelPopup, a locked button calls levelUnlockPop.
  ASSERT_TRUE(tapAt(child(map->gallery_items2, "mc"), {500, 250}));
  EXPECT_TRUE(called("LevelPopup"));
  EXPECT_FALSE(called("levelUnlockPop"));

  // The ten finals alone take the cover away; the other levels of the first map may stay
  // unfinished. Level 48 is neither finished nor open, so its tap reaches the button and brings
  // the locked message.
  finishFirstMap();
  showMap();
  settle();
  EXPECT_FALSE(child(map->gallery_items2, "mc")->visible());
  EXPECT_FALSE(child(map->gallery_items2, "tut1")->visible());
  takeCalls();
  ASSERT_TRUE(tap(button(48)));
  EXPECT_TRUE(called("levelUnlockPop"));
  EXPECT_FALSE(called("GameLoadfun 48"));
}

TEST_F(MapTest, ADragOnMap2ThatEndsOnAButtonEntersNothing) {
  pastTutorial();
  finishFirstMap();
  // The buttons are opened so that a tap would enter a level. With locked ones the missing
  // GameLoadfun would prove nothing about the drag.
  for (int n = 46; n <= 60; ++n) open(n);
  showMap();
  settle();
  takeCalls();
  const double before = map->gallery_items2->x();
  // Ten moves of 30 pixels to the left, 16 ms apart, then a release 300 pixels from the start.
  // Button 52 must still be on the stage afterwards, because tap refuses a target whose centre
  // lies outside it.
  drag(button(52), -300);
  loop.advance(1000);
  EXPECT_LT(map->gallery_items2->x(), before - 100);
  EXPECT_TRUE(map->scroller()->moved());
  // rfind with position 0 matches at the start of the string, so a load of any level is caught,
  // whatever number follows.
  EXPECT_FALSE(std::any_of(host->calls.begin(), host->calls.end(),
                           [](const std::string& c) { return c.rfind("GameLoadfun", 0) == 0; }));
  EXPECT_EQ(map->currentFrame(), 3);
  // The next plain tap is taken again.
  ASSERT_TRUE(tap(button(52)));
  EXPECT_TRUE(called("GameLoadfun 52"));
}

TEST_F(MapTest, ADragThatEndsOnTheCoverShowsNoMessage) {
  pastTutorial();
  showMap();
  settle();
  takeCalls();
  DisplayObject* cover = child(map->gallery_items2, "mc");
  const Point at{400, 250};
  stage->pointerPress(at);
  for (int i = 1; i <= 10; ++i) stage->pointerMove({at.x - 25.0 * i, at.y});
  stage->pointerRelease({at.x - 250, at.y});
  // Proves that the release point, x = 400 - 250 = 150, still lies on the cover. The message is
  // therefore missing because of the drag and not because the pointer left the cover.
  ASSERT_EQ(stage->hitTarget({at.x - 250, at.y}), cover);
  EXPECT_FALSE(called("LevelPopup"));
}

// ---- the lock state of the buttons ----

TEST_F(MapTest, EachButtonShowsFinishedOpenOrLocked) {
  pastTutorial();
  finishFirstMap();
  for (int n = 1; n <= 9; ++n) finish(n);
  // Level 10 is already finished by finishFirstMap, so it is now both finished and open. Its frame
  // 3 below shows that finished wins over open.
  open(10);
  finish(47);
  open(48);
  map->mapStr = 1;
  showMap();
  ASSERT_TRUE(tap(sectionButton(1)));
  EXPECT_EQ(button(9)->currentFrame(), 3);
  EXPECT_EQ(button(10)->currentFrame(), 3);  // a final of the first map
  EXPECT_EQ(button(11)->currentFrame(), 2);  // first of its section
  EXPECT_EQ(button(12)->currentFrame(), 1);
  showMap();  // map 2
  EXPECT_EQ(button(47)->currentFrame(), 3);
  EXPECT_EQ(button(48)->currentFrame(), 2);
  EXPECT_EQ(button(49)->currentFrame(), 1);
  EXPECT_EQ(caption(button(101)), "101");
}

TEST_F(MapTest, Level46FollowsLevel45AndStaysLockedUnderTheCover) {
  pastTutorial();
  struct Case {
    bool firstMapDone;  // hides the cover
    bool done45, open46, done46;
    int frame;
  };
  const Case cases[] = {
      {false, true, true, false, 1},   // cover on: locked even with 45 finished and 46 open
      {false, false, false, false, 1},
      {true, true, false, false, 2},   // cover off: open once 45 is finished
      {true, true, true, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.firstMapDone << c.done45 << c.open46 << c.done46);
    // Levels finished by an earlier case live in this record, so each case starts with an empty
    // one. The open flag lies outside it and is therefore written in every case, true or false.
    state().sharedobj->set("data", Value(makeRecord()));
    state().isWaitingTimeRemove_level[46] = c.open46;
    if (c.firstMapDone) finishFirstMap();
    if (c.done45) finish(45);
    if (c.done46) finish(46);
    showMap();
    EXPECT_EQ(button(46)->currentFrame(), c.frame);
  }
}

TEST_F(MapTest, AFinishedLevelShowsState3AndTheNextOneState2) {
  pastTutorial();
  map->mapStr = 1;
  showMap();
  ASSERT_TRUE(tap(sectionButton(1)));
  settle();
  ASSERT_TRUE(tap(button(1)));
  ASSERT_TRUE(called("GameLoadfun 1"));
  // The level is finished and left: the completion record does its part, then the map is shown.
  state().starCount = 3;
  // The real completion record works on the same state that the map reads, with the fake host as
  // its own host. What it marks for level 1 is thus what the next build of the map shows.
  LevelCompletion completion(state(), *host);
  ASSERT_TRUE(completion.shared_object(1).ok());
  host->returning = true;
  showMap();
  ASSERT_TRUE(map->LevelPanel->visible());
  EXPECT_EQ(button(1)->currentFrame(), 3);
  // Nothing in this test calls open(2): the state comes from the completion of level 1.
  EXPECT_EQ(button(2)->currentFrame(), 2);
  EXPECT_EQ(button(3)->currentFrame(), 1);
  // The next level is entered from there.
  settle();
  ASSERT_TRUE(tap(button(2)));
  EXPECT_TRUE(called("GameLoadfun 2"));
}

// ---- the sections panel ----

TEST_F(MapTest, SectionButtonsShowTheCurrentSectionAndFinishedFinals) {
  pastTutorial();
  for (int n = 1; n <= 5; ++n) finish(n);
  state().ssst = 3;
  map->mapStr = 1;
  showMap();
  EXPECT_EQ(state().LevelSelect, 1);
  MovieClip* s1 = sectionButton(1);
  // Section 1 is both current and finished, since its final, level 5, is done. It shows frame 3
  // with the pointer "Hand1"; a current section that is not finished shows frame 2 with "Hand", as
  // section 4 does below.
  EXPECT_EQ(s1->currentFrame(), 3);
  ASSERT_NE(s1->childByName("Hand1"), nullptr);
  EXPECT_TRUE(s1->childByName("Hand1")->visible());
  EXPECT_EQ(sectionButton(2)->currentFrame(), 1);

  state().ssst = 17;
  map->mapStr = 1;
  showMap();
  EXPECT_EQ(state().LevelSelect, 4);
  EXPECT_EQ(sectionButton(4)->currentFrame(), 2);
  EXPECT_TRUE(sectionButton(4)->childByName("Hand")->visible());
  EXPECT_EQ(sectionButton(1)->currentFrame(), 3);
  EXPECT_FALSE(sectionButton(1)->childByName("Hand1")->visible());

  // A section tap brings its part of the strip into view.
  for (int k = 1; k <= 10; ++k) {
    map->mapStr = 1;
    showMap();
    ASSERT_TRUE(tap(sectionButton(k)));
    // Sections count from 1 and the tables from 0, so section 4 reads entry 3.
    EXPECT_EQ(map->LevelPanel->x(), level_map::kPlaceX[static_cast<std::size_t>(k - 1)]);
    EXPECT_EQ(saved("LevelSelect"), std::to_string(k));
    const int first = level_map::kSections[static_cast<std::size_t>(k - 1)].first;
    const int last = level_map::kSections[static_cast<std::size_t>(k - 1)].last;
    for (int n = first; n <= last; ++n) EXPECT_TRUE(onScreen(*button(n))) << n;
    // Level 45 has no neighbour on the strip: button(46) would look in map 2 instead, so the check
    // for the next section's first button stops before it.
    if (last < 45) {
      EXPECT_FALSE(onScreen(*button(last + 1))) << last + 1;
    }
  }
}

TEST_F(MapTest, TheFirstVisitToTheSectionsMakesSection1Current) {
  pastTutorial();
  map->mapStr = 1;
  showMap();
  // No level has been chosen yet, and sectionOf(0) gives 0, which is no section. The map falls
  // back to section 1 and also saves it, unlike the return from a level.
  EXPECT_EQ(state().LevelSelect, 1);
  EXPECT_EQ(saved("LevelSelect"), "1");
  EXPECT_EQ(sectionButton(1)->currentFrame(), 2);
  EXPECT_TRUE(sectionButton(1)->childByName("Hand")->visible());
}

TEST_F(MapTest, OnceTheFirstMapIsFinishedMap2OpensAndNoSectionPointerShows) {
  pastTutorial();
  finishFirstMap();
  // Level 45 lies in section 10, which would get a pointer if the first map were not finished.
  state().ssst = 45;
  map->gotoAndStop(2);
  ASSERT_TRUE(tap(map->ControlRoom, "map2"));
  EXPECT_EQ(map->currentFrame(), 3);
  EXPECT_TRUE(map->gallery_items2->visible());
  EXPECT_FALSE(child(map->gallery_items2, "mc")->visible());

  map->mapStr = 1;
  showMap();
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(sectionButton(k)->currentFrame(), 3);
    for (const char* pointer : {"Hand", "Hand1"}) {
      const DisplayObject* p = sectionButton(k)->childByName(pointer);
      // A pointer may be absent from the frame that a button shows, so a missing child counts as
      // hidden.
      EXPECT_TRUE(p == nullptr || !p->visible()) << k << pointer;
    }
  }
}

// ---- the return from a level ----

TEST_F(MapTest, ReturningFromALevelOpensTheMapAtThatLevelsSection) {
  pastTutorial();
  host->returning = true;
  struct Case {
    int level;
    bool strip;
    double x;
    int section;
  };
  for (const Case c : {Case{3, true, 0, 1}, Case{17, true, -2308, 4}, Case{45, true, -7196, 10},
                       Case{60, false, 0, 0}}) {
    SCOPED_TRACE(c.level);
    state().ssst = c.level;
    // Both copies start at 2, a section that none of the cases lead to. A change in memory and an
    // untouched record can then be told apart.
    state().LevelSelect = 2;
    state().sharedobj3->set("LevelSelect", Value(2));
    showMap();
    EXPECT_EQ(map->LevelPanel->visible(), c.strip);
    EXPECT_EQ(map->gallery_items2->visible(), !c.strip);
    EXPECT_FALSE(map->gallery_items1->visible());
    if (c.strip) {
      EXPECT_EQ(map->LevelPanel->x(), c.x);
      EXPECT_EQ(state().LevelSelect, c.section);
      EXPECT_TRUE(onScreen(*button(c.level)));
    }
    // The section is kept in memory only.
    EXPECT_EQ(saved("LevelSelect"), "2");
  }
}

// ---- Home, the skips and the control room ----

TEST_F(MapTest, HomeGoesFromTheStripToTheSectionsAndFromThereToTheTitle) {
  pastTutorial();
  map->mapStr = 1;
  showMap();
  ASSERT_TRUE(tap(sectionButton(3)));
  ASSERT_TRUE(tapMap("Homebtn"));
  EXPECT_TRUE(map->gallery_items1->visible());
  EXPECT_FALSE(map->LevelPanel->visible());
  // Section 3 had moved the strip; Home puts it back to 0.
  EXPECT_EQ(map->LevelPanel->x(), 0);
  EXPECT_FALSE(called("showScreen title1"));
  ASSERT_TRUE(tapMap("Homebtn"));
  EXPECT_TRUE(called("showScreen title1"));
  // The next visit builds the map afresh.
  takeCalls();
  map->gotoAndStop(3);
  EXPECT_TRUE(map->gallery_items2->visible());
}

TEST_F(MapTest, TheMapSkipEndsTheTutorialForEveryButton) {
  map->mapStr = 1;
  showMap();
  ASSERT_TRUE(tap(map->gallery_items1, "skipBtn"));
  EXPECT_TRUE(state().TutorialVar4);
  EXPECT_EQ(saved("TutorialVar4"), "true");
  // The skip was tapped in the sections panel, yet the skip buttons of all three views must go,
  // since they belong to the same tutorial.
  for (auto* view : {map->gallery_items1.get(), map->LevelPanel.get(), map->gallery_items2.get()}) {
    EXPECT_FALSE(view->childByName("skipBtn")->visible());
  }
  EXPECT_FALSE(child(map->gallery_items1, "tut2")->visible());
  EXPECT_TRUE(child(map->gallery_items1, "infoBtn")->visible());
  EXPECT_TRUE(sectionButton(1)->childByName("Hand")->visible());
  EXPECT_TRUE(level_map::takesTaps(map->childByName("Homebtn")));
  ASSERT_TRUE(tap(sectionButton(2)));
  ASSERT_TRUE(map->LevelPanel->visible());
  settle();
  // Level 6 is entered though nothing is finished or opened: the first level of a section does not
  // wait for the section before it.
  ASSERT_TRUE(tap(button(6)));
  EXPECT_TRUE(called("GameLoadfun 6"));
}

TEST_F(MapTest, TheInfoButtonTogglesItsNote) {
  pastTutorial();
  map->mapStr = 1;
  showMap();
  auto* info = child(map->gallery_items1, "infoBtn")->asMovieClip();
  ASSERT_TRUE(tap(info));
  EXPECT_EQ(info->currentFrame(), 2);
  ASSERT_TRUE(tap(info));
  EXPECT_EQ(info->currentFrame(), 1);
}

TEST_F(MapTest, TheControlRoomSkipRebuildsTheRoomWithoutTheTutorial) {
  map->gotoAndStop(2);
  ASSERT_TRUE(tap(map->ControlRoom, "skipBtn"));
  EXPECT_TRUE(state().TutorialVar4);
  EXPECT_EQ(saved("TutorialVar4"), "true");
  EXPECT_EQ(map->currentFrame(), 2);
  // The tap rebuilt the room, so its children are looked up again through map->ControlRoom. A
  // pointer taken before the tap could belong to the old room.
  EXPECT_FALSE(child(map->ControlRoom, "skipBtn")->visible());
  EXPECT_FALSE(child(map->ControlRoom, "tut2")->visible());
  ASSERT_TRUE(tap(map->ControlRoom, "Homebtn1"));
  EXPECT_TRUE(called("showScreen title1"));
}

// ---- the outer clip's operations ----

TEST_F(MapTest, GameneterShowsMap2AfterLevel45WithTheRatingPromptOnce) {
  pastTutorial();
  finishFirstMap();
  state().ssst = 46;
  showMap();
  map->gameneter();
  EXPECT_TRUE(map->gallery_items2->visible());
  EXPECT_FALSE(map->LevelPanel->visible());
  EXPECT_TRUE(called("RatePanelAppear"));

  takeCalls();
  // With this flag set, gameneter still runs for level 46 but leaves the rating prompt out.
  state().PromoSkipVar1 = true;
  showMap();
  map->gameneter();
  EXPECT_FALSE(called("RatePanelAppear"));

  state().ssst = 12;
  showMap();
  map->gameneter();
  EXPECT_TRUE(map->gallery_items1->visible());
}

TEST_F(MapTest, Gameneter1ShowsMap2OnlyTheFirstTime) {
  pastTutorial();
  finishFirstMap();
  map->mapStr = 1;
  showMap();
  map->gameneter1();
  EXPECT_TRUE(state().GameCompleted1);
  EXPECT_EQ(saved("GameCompleted1"), "true");
  EXPECT_TRUE(map->gallery_items2->visible());
  EXPECT_FALSE(map->gallery_items1->visible());

  map->mapStr = 1;
  showMap();
  map->gameneter2();
  EXPECT_FALSE(map->gallery_items2->visible());
}

TEST_F(MapTest, TheCrossPromotionTilesReportAndOpenTheirStorePages) {
  pastTutorial();
  state().ssst = 7;
  showMap();
  takeCalls();
  ASSERT_TRUE(tap(map->gallery_items2, "play_now1"));
  const auto calls = takeCalls();
  const std::vector<std::string> expected = {"btnSoundFun", "GAnalytics_MoreGamesClicked 7 LevelMap_MoreGame2",
                                             "openInBrowser https://store.example/game-two"};
  // The whole list is compared, so the order counts: sound, report with the level in ssst, then
  // the page. play_now1 opens the entry at index 2 of links.
  EXPECT_EQ(calls, expected);
  // The list now has a single entry, so a tile that looks for a later one finds nothing. The tap
  // must still land and simply open no page.
  host->links = makeList({Value("")});
  ASSERT_TRUE(tap(map->gallery_items2, "play_now"));
  EXPECT_FALSE(std::any_of(host->calls.begin(), host->calls.end(),
                           [](const std::string& c) { return c.rfind("openInBrowser", 0) == 0; }));
}

// ---- what goes wrong ----

TEST_F(MapTest, AViewThatCannotBeMadeLeavesAMapThatStillLetsThePlayerLeave) {
  host->unknownClasses = {"Level_mc1"};
  pastTutorial();
  showMap();
  EXPECT_EQ(map->LevelPanel, nullptr);
  // These calls have no expectation of their own: they must get through with LevelPanel null, and
  // Home must work after them.
  map->gameneter();
  map->gameneter1();
  ASSERT_TRUE(tapMap("Homebtn"));
  EXPECT_TRUE(called("showScreen title1"));
}

TEST_F(MapTest, AFailedSaveKeepsTheMapGoing) {
  host->saveFails = true;
  pastTutorial();
  map->mapStr = 1;
  showMap();
  ASSERT_TRUE(tap(sectionButton(1)));
  settle();
  ASSERT_TRUE(tap(button(1)));
  EXPECT_TRUE(called("GameLoadfun 1"));
  // saved reads the player-state record in memory, not the disk. The value is there because the
  // map sets it whether or not SaveData succeeds.
  EXPECT_EQ(saved("ssst"), "1");
}

TEST(MapTables, SectionsCoverLevels1To45InOrder) {
  // next is the level that the coming section must start with. If a section ends at 5, the next
  // must begin at 6, so a gap or an overlap fails at once, and the walk must end at 46.
  int next = 1;
  for (const level_map::Section& s : level_map::kSections) {
    EXPECT_EQ(s.first, next);
    EXPECT_GE(s.last, s.first);
    next = s.last + 1;
  }
  EXPECT_EQ(next, 46);
  // 0 is the answer for levels outside the first map, on both sides of 1 to 45. Callers must check
  // for it before using section - 1 as an index.
  EXPECT_EQ(level_map::sectionOf(0), 0);
  EXPECT_EQ(level_map::sectionOf(19), 4);
  EXPECT_EQ(level_map::sectionOf(20), 5);
  EXPECT_EQ(level_map::sectionOf(46), 0);
}

}  // namespace
}  // namespace bc::test
