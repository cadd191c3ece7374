/*
 * Runs the level map as a clip of four frames: 1 rests, 2 shows the control room, 3 builds the map
 * views and 4 leads back to 2. A map button stores its number in `mapStr` and goes to frame 3,
 * whose script builds the views and clears the number. From there a section tap opens the strip of
 * levels, and a level tap returns the clip to frame 1 and asks the host to load the game. Progress
 * lives in the host's `ShellState`; methods change it there first and then save.
 */
#include "panels/level_map/level_map_clip.h"

#include <atomic>
#include <string>

#include "panels/level_map/level_map_tables.h"
#include "panels/level_map/map_progress.h"
#include "panels/level_map/map_view_helpers.h"
#include "progress/shell_state.h"
#include "runtime/display/display_container.h"
#include "runtime/display/stage.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"

namespace bc {

using level_map::anyChild;
using level_map::clipChild;
using level_map::dropTaps;
using level_map::takePresses;
using level_map::takeTaps;

namespace {

constexpr const char* kSkip = "skipBtn";
constexpr int kSectionsView = 1;
constexpr int kMap2View = 2;

// Gives each map its own key, "levelMapScroller1" for the first and "levelMapScroller2" for the
// next, so that two maps with listeners on the same stage can be told apart.
std::string nextStageKey() {
  static std::atomic<unsigned> counter{0};
  return "levelMapScroller" + std::to_string(++counter);
}

ScrollerSettings map2ScrollerSettings() {
  ScrollerSettings s = DefaultScrollerSettings();
  s.axis = ScrollAxis::Horizontal;
  s.ease = Ease::ExpoOut;
  s.durationSeconds = 0.8;
  s.holdAreaPx = 10;
  s.stickTouch = false;
  s.boundsWidth = LevelMapClip::kMap2Width;
  s.boundsHeight = LevelMapClip::kMap2Height;
  return s;
}

}  // namespace

LevelMapClip::LevelMapClip() : stageKey_(nextStageKey()) { setClassName("LevelMapClip"); }

LevelMapClip::~LevelMapClip() = default;

LevelMapHost* LevelMapClip::host() const {
  // A host set directly wins; otherwise the search starts at this clip and climbs the parents. The
  // result is not kept, so a map that has been taken out of the tree can get null on a later call.
  if (host_) return host_;
  for (const DisplayObject* o = this; o; o = o->parent()) {
    if (auto* h = dynamic_cast<LevelMapHost*>(const_cast<DisplayObject*>(o))) return h;
  }
  return nullptr;
}

void LevelMapClip::onSymbolApplied() {
  // With too few frames no script is added at all, so the map stays inert instead of running half
  // of its sequence.
  if (totalFrames() < 4) {
    log::error("level map: the symbol has " + std::to_string(totalFrames()) + " frames, 4 are needed");
    return;
  }
  addFrameScript(1, [this] { frameIdle(); });
  addFrameScript(2, [this] { frameControlRoom(); });
  addFrameScript(3, [this] { frameBuild(); });
  addFrameScript(4, [this] { frameBackToControlRoom(); });
}

// ---- frames ----

void LevelMapClip::frameIdle() {
  stop();
  // Cleared whenever the map rests or is rebuilt, so that level taps start nothing until the delay
  // set in `frameBuild` has passed.
  startFin = false;
}

void LevelMapClip::frameControlRoom() {
  stop();
  LevelMapHost* h = host();
  auto* holder = anyChild(this, "ContRm");
  if (!h || !holder || !holder->asContainer()) {
    log::error("level map: the control room cannot be shown (no host or no holder \"ContRm\")");
    return;
  }
  Result<DisplayObjectPtr> made = h->getClass("ControlRm_mc");
  // Null both when the class could not be made and when what was made is no movie clip; the one
  // check below covers both.
  ControlRoom = made ? std::dynamic_pointer_cast<MovieClip>(made.value()) : nullptr;
  if (!ControlRoom) {
    log::error("level map: the control room view \"ControlRm_mc\" cannot be made");
    return;
  }
  ControlRoom->setName("ControlRoom");
  holder->asContainer()->addChild(ControlRoom);
  ShellState& s = h->state();
  takePresses(anyChild(ControlRoom.get(), "map1"), [this] { mapButtonPressed(1); });
  // The second map's button is wired only once the first map is finished.
  if (level_map::firstMapFinished(s)) takePresses(anyChild(ControlRoom.get(), "map2"), [this] { mapButtonPressed(2); });
  takePresses(anyChild(ControlRoom.get(), "Homebtn1"), [this] {
    if (LevelMapHost* hh = host()) {
      hh->btnSoundFun();
      hh->showScreen("title1");
    }
  });
  DisplayObject* tut = anyChild(ControlRoom.get(), "tut2");
  DisplayObject* skip = anyChild(ControlRoom.get(), kSkip);
  setShown(tut, false);
  if (!s.TutorialVar4) {
    setShown(tut, true);
    dropTaps(anyChild(ControlRoom.get(), "map2"));
    takeTaps(skip, [this] { controlRoomSkip(); });
  } else {
    setShown(skip, false);
  }
}

void LevelMapClip::frameBackToControlRoom() {
  // Frame 4 is a detour for `controlRoomSkip`, which runs while the clip is already on frame 2.
  // Going to 4 and back enters frame 2 anew, so `frameControlRoom` builds the room again, this
  // time with `TutorialVar4` set.
  startFin = false;
  gotoAndStop(2);
}

void LevelMapClip::mapButtonPressed(int map) {
  LevelMapHost* h = host();
  if (!h) return;
  h->btnSoundFun();
  // Must be set before the move to frame 3, since `frameBuild` reads it to choose the view; 0
  // means that no view was asked for.
  mapStr = map;
  dropTaps(anyChild(ControlRoom.get(), "map1"));
  dropTaps(anyChild(ControlRoom.get(), "map2"));
  level_map::noteForeign(h->state(), "TutorialVar2", true);
  saveFile();
  gotoAndStop(3);
}

void LevelMapClip::controlRoomSkip() {
  LevelMapHost* h = host();
  if (!h) return;
  DisplayObject* skip = anyChild(ControlRoom.get(), kSkip);
  dropTaps(skip);
  setShown(skip, false);
  h->state().TutorialVar4 = true;
  save("TutorialVar4");
  setShown(anyChild(ControlRoom.get(), "tut2"), false);
  gotoAndStop(4);
}

// ---- the build of the map views ----

bool LevelMapClip::makeViews() {
  // Makes the four views and hangs each in its holder. All four are tried before the result is
  // given, so the log names each one that failed; a single failure makes the whole build fail.
  LevelMapHost* h = host();
  if (!h) {
    log::error("level map: no host; the map views are not built");
    return false;
  }
  // Each view is named after its field, so that it can be found in the tree.
  auto make = [&](std::string_view cls, const char* holderName, const char* field) -> std::shared_ptr<MovieClip> {
    Result<DisplayObjectPtr> made = h->getClass(cls);
    std::shared_ptr<MovieClip> view = made ? std::dynamic_pointer_cast<MovieClip>(made.value()) : nullptr;
    DisplayObject* holder = anyChild(this, holderName);
    if (!view || !holder || !holder->asContainer()) {
      log::error("level map: the view \"" + std::string(cls) + "\" cannot be made or has no holder \"" + holderName +
                 "\"");
      return nullptr;
    }
    view->setName(field);
    holder->asContainer()->addChild(view);
    return view;
  };
  gallery_items1 = make("levels_panel_mc1", "levelmc1", "gallery_items1");
  LevelPanel = make("Level_mc1", "lPanel", "LevelPanel");
  gallery_items2 = make("levels_panel_mc", "levelmc", "gallery_items2");
  LevelBG = make("Levels_bg_mc", "LBGmc1", "LevelBG");
  return gallery_items1 && LevelPanel && gallery_items2 && LevelBG;
}

void LevelMapClip::frameBuild() {
  stop();
  startFin = false;
  // Numbers this build, so that the delayed start set further down can tell whether it still
  // belongs to the current one.
  ++buildCount_;
  if (!makeViews()) {
    // A map that cannot be shown still lets the player leave it.
    takeTaps(anyChild(this, "Homebtn"), [this] {
      if (LevelMapHost* h = host()) h->showScreen("title1");
    });
    return;
  }
  LevelMapHost* h = host();
  ShellState& s = h->state();
  // 1. Every view hidden but the background.
  setShown(gallery_items1.get(), false);
  // The later steps mostly turn views on, so they rely on all three starting hidden.
  setShown(LevelPanel.get(), false);
  setShown(gallery_items2.get(), false);
  // 2. The view asked for.
  if (mapStr != 0) showView(mapStr);
  // 3. The tutorial's skip buttons, else the information note.
  wireTutorial();
  // 4. The lock cover of map 2.
  wireCover();
  // 5. The view's contents.
  if (mapStr == kSectionsView) {
    showSections();
  } else if (mapStr == kMap2View) {
    refreshMap2();
  } else {
    // No map was asked for, as when the clip is sent to frame 3 without a map button: map 2 is the
    // default, and step 7 may still replace it.
    setShown(gallery_items2.get(), true);
    refreshMap2();
  }
  // 6. The strip's places.
  placeArray = makeList({Value("")});
  // The blank first entry makes this list count from 1: the place of section 3 is at index 3 here
  // but at index 2 in `kPlaceX`.
  for (double x : level_map::kPlaceX) placeArray->push(Value(x));
  // 7. Back from a level: the view of the level just left.
  if (h->menuclicked()) {
    // Overrides the view chosen above. A last level from 1 to 45 brings back the strip; any other
    // value, 0 included, brings back map 2.
    if (s.ssst >= 1 && s.ssst <= level_map::kFirstMapLast) {
      setShown(LevelPanel.get(), true);
      setShown(gallery_items2.get(), false);
      refreshStrip();
      s.LevelSelect = level_map::sectionOf(s.ssst);
      // Section 1 needs no move. The test also keeps a section number of 0 from indexing the table
      // at -1.
      if (s.LevelSelect > 1) LevelPanel->setX(level_map::kPlaceX[static_cast<std::size_t>(s.LevelSelect - 1)]);
    } else {
      setShown(gallery_items2.get(), true);
      setShown(LevelPanel.get(), false);
      refreshMap2();
    }
  }
  // 8. The first visit opens on map 2 under its cover.
  if (!s.TutorialVar1 && !s.TutorialVar4) {
    refreshMap2();
    setShown(gallery_items2.get(), true);
    setShown(anyChild(gallery_items2.get(), "mc"), true);
  }
  // 9. Home takes taps once the tutorial is over.
  DisplayObject* homeBtn = anyChild(this, "Homebtn");
  if (s.TutorialVar4) {
    takeTaps(homeBtn, [this] { home(); });
  } else {
    dropTaps(homeBtn);
  }
  // 10-11.
  mapStr = 0;
  // Level taps count only after this delay. If the player leaves and comes back before it ends,
  // the first timer carries build 1 while `buildCount_` is 2, so it does nothing and the new build
  // waits its full time.
  h->loop().setTimeout(kStartDelayMs, [this, build = buildCount_] {
    if (build == buildCount_ && currentFrame() == 3) startFin = true;
  }, owner());
  // 12. With the first map finished no section pointer is shown.
  if (level_map::firstMapFinished(s)) {
    for (int k = 1; k <= level_map::kSectionCount; ++k) level_map::showPointers(section(k), false);
  }
  // 13-14.
  wirePromotions();
  saveFile();
  setUpScroller();
}

void LevelMapClip::showView(int view) {
  // Only turns views on, relying on the caller to have hidden them; a number other than 1 or 2
  // shows nothing.
  if (view == kSectionsView) setShown(gallery_items1.get(), true);
  if (view == kMap2View) setShown(gallery_items2.get(), true);
}

void LevelMapClip::wireTutorial() {
  // `frameBuild` calls this after `makeViews` has found a host, so the host is used without a
  // check; `wireCover` and `setUpScroller` rely on the same order.
  const bool tutorial = !host()->state().TutorialVar4;
  DisplayObject* info = anyChild(gallery_items1.get(), "infoBtn");
  for (MovieClip* panel : {gallery_items1.get(), LevelPanel.get(), gallery_items2.get()}) {
    DisplayObject* skip = anyChild(panel, kSkip);
    setShown(skip, tutorial);
    if (tutorial) {
      takeTaps(skip, [this] { mapSkip(); });
    } else {
      dropTaps(skip);
    }
  }
  setShown(info, !tutorial);
  // Wired even while the tutorial hides the button, because `mapSkip` later only makes it visible.
  // Each tap switches the note between frames 1 and 2.
  takeTaps(info, [info] {
    if (MovieClip* note = info->asMovieClip()) note->gotoAndStop(note->currentFrame() == 1 ? 2 : 1);
  });
}

void LevelMapClip::wireCover() {
  DisplayObject* cover = anyChild(gallery_items2.get(), "mc");
  DisplayObject* pointer = anyChild(gallery_items2.get(), "tut1");
  const bool open = level_map::firstMapFinished(host()->state());
  setShown(cover, !open);
  setShown(pointer, !open);
  if (open) {
    dropTaps(cover);
    return;
  }
  takeTaps(cover, [this] {
    // A drag of map 2 that ends on the cover is not a tap. The scroller is made in the last step
    // of the build, so it is looked up at tap time.
    if (scroller_ && scroller_->moved()) return;
    if (LevelMapHost* h = host()) h->LevelPopup();
  });
}

void LevelMapClip::wirePromotions() {
  for (const level_map::PromoTile& tile : level_map::kPromoTiles) {
    takePresses(anyChild(gallery_items2.get(), tile.button), [this, tile] {
      LevelMapHost* h = host();
      if (!h) return;
      h->btnSoundFun();
      // Reported before the link is looked up, so a tap on a tile without a store page is counted
      // too.
      h->GAnalytics_MoreGamesClicked(h->state().ssst, tile.label);
      const ListPtr links = h->moreGamesLinks();
      // A missing list gives an empty value, which fails the text test below just as a missing
      // entry would.
      const Value link = links ? links->at(static_cast<std::size_t>(tile.link)) : Value();
      if (!link.isText() || link.asText().empty()) {
        log::warn("level map: no store page is set for \"" + std::string(tile.button) + "\"");
        return;
      }
      h->openInBrowser(link.asText());
    });
  }
}

void LevelMapClip::setUpScroller() {
  // Made anew with each build, because the build has also replaced `gallery_items2`, the content
  // it moves.
  scroller_ = std::make_unique<TouchScroller>(host()->loop(), map2ScrollerSettings());
  scroller_->setBounds(kMap2Width, kMap2Height);
  std::weak_ptr<MovieClip> content = gallery_items2;
  scroller_->setContent(gallery_items2, [content] {
    const auto c = content.lock();
    return c ? c->width() : 0.0;
  });
  // The press listener sits on a view made for this build, so a fixed key will do; the stage is
  // shared and needs the map's own key.
  gallery_items2->addEventListener(EventType::Press, "levelMapScroller", [this](Event& e) {
    if (scroller_) scroller_->press(e.stagePoint.x, e.stagePoint.y);
  });
  Stage* stage = this->stage();
  // Without a stage there are no move or release events to follow, but the buttons wired earlier
  // stay usable.
  if (!stage) {
    log::warn("level map: built off the stage; map 2 follows no drag");
    return;
  }
  // The stage's listeners outlive a map that is let go: they reach it weakly.
  std::weak_ptr<LevelMapClip> self = std::static_pointer_cast<LevelMapClip>(shared_from_this());
  stage->addEventListener(EventType::PointerMove, stageKey_, [self](Event& e) {
    if (auto map = self.lock(); map && map->scroller_) map->scroller_->move(e.stagePoint.x, e.stagePoint.y);
  });
  stage->addEventListener(EventType::Release, stageKey_, [self](Event&) {
    if (auto map = self.lock(); map && map->scroller_) map->scroller_->release();
  });
}

// ---- the sections panel ----

MovieClip* LevelMapClip::section(int k) const { return clipChild(gallery_items1.get(), "s" + std::to_string(k)); }

// Levels 1 to 45 have their buttons on the strip and later ones on map 2: level 7 is "a7" in
// `LevelPanel`, level 46 is "a46" in `gallery_items2`. Null when the view has no such clip.
MovieClip* LevelMapClip::levelButton(int level) const {
  const MovieClip* view = level <= level_map::kFirstMapLast ? LevelPanel.get() : gallery_items2.get();
  return clipChild(view, "a" + std::to_string(level));
}

void LevelMapClip::showSections() {
  LevelMapHost* h = host();
  if (!h || !gallery_items1) return;
  ShellState& s = h->state();
  const bool tutorial = !s.TutorialVar4;
  setShown(anyChild(gallery_items1.get(), "tut2"), tutorial);
  setShown(gallery_items1.get(), true);
  setShown(LevelPanel.get(), false);
  for (int k = 1; k <= level_map::kSectionCount; ++k) {
    MovieClip* button = section(k);
    if (!button) continue;
    // The frame carries the section's state: 1 plain, 2 current, 3 finished. All start from 1,
    // since the passes below only raise it.
    button->gotoAndStop(1);
    level_map::setCaption(button, std::to_string(k));
    if (!tutorial || k == 1) {
      takeTaps(button, [this, k] { sectionTapped(k); });
    } else {
      dropTaps(button);
    }
  }
  MovieClip* first = section(1);
  // In the tutorial section 1 alone is marked and tappable, and the method ends before it touches
  // the stored `LevelSelect`.
  if (tutorial) {
    if (first) {
      first->gotoAndStop(2);
      level_map::showPointers(first, false);
    }
    return;
  }
  // Nothing has been played or chosen yet, so section 1 becomes the current one and is saved as
  // such.
  if (s.ssst == 0 && s.LevelSelect == 0) {
    if (first) first->gotoAndStop(2);
    s.LevelSelect = 1;
    save("LevelSelect");
  }
  // The last level outranks the stored choice: if it lies in section 3 while `LevelSelect` is 1,
  // section 3 becomes current. A level outside the sections gives 0 and leaves the choice alone.
  if (const int current = level_map::sectionOf(s.ssst); current != 0) s.LevelSelect = current;
  for (int k = 1; k <= level_map::kSectionCount; ++k) {
    MovieClip* button = section(k);
    if (!button) continue;
    if (k == s.LevelSelect) button->gotoAndStop(2);
    // Tested after the current mark, so a section that is both current and finished ends on frame
    // 3. Its last level alone decides whether it counts as finished.
    if (level_map::isFinished(s, level_map::kSections[static_cast<std::size_t>(k - 1)].last)) button->gotoAndStop(3);
    level_map::showPointers(button, false);
  }
  // All pointers were hidden in the loop, so at most this one section shows them; 0 stands for no
  // section and is left out.
  if (s.LevelSelect >= 1 && !level_map::firstMapFinished(s)) level_map::showPointers(section(s.LevelSelect), true);
}

void LevelMapClip::sectionTapped(int k) {
  LevelMapHost* h = host();
  if (!h || !LevelPanel) return;
  refreshStrip();
  setShown(LevelPanel.get(), true);
  setShown(gallery_items1.get(), false);
  setShown(gallery_items2.get(), false);
  // The strip holds the buttons of all sections, and a section is brought into view by moving the
  // strip: section 2 uses `kPlaceX[1]`.
  LevelPanel->setX(level_map::kPlaceX[static_cast<std::size_t>(k - 1)]);
  h->state().LevelSelect = k;
  save("LevelSelect");
}

// ---- the level buttons ----

void LevelMapClip::refreshStrip() {
  LevelMapHost* h = host();
  if (!h || !LevelPanel) return;
  const ShellState& s = h->state();
  const bool tutorial = !s.TutorialVar4;
  setShown(anyChild(LevelPanel.get(), "tut2"), tutorial);
  for (int n = 1; n <= level_map::kFirstMapLast; ++n) {
    MovieClip* button = levelButton(n);
    if (!button) continue;
    // Frame 1 is a locked level, 2 an open one and 3 a finished one. `levelTapped` reads this
    // frame to decide whether the level starts, so a change here changes what can be played.
    button->gotoAndStop(1);
    level_map::setCaption(button, std::to_string(n));
    if (!tutorial || n == 1) {
      takeLevelTaps(n);
    } else {
      dropTaps(button);
    }
    if (level_map::isOpen(s, n)) {
      button->gotoAndStop(2);
      if (tutorial && n == 1) level_map::showPointers(button, false);
    }
    // Comes last so that finished wins over open.
    if (level_map::isFinished(s, n)) button->gotoAndStop(3);
  }
}

bool LevelMapClip::coverShown() const {
  // The cover's visibility is itself the record of whether map 2 is closed; a missing cover counts
  // as open.
  const DisplayObject* cover = anyChild(gallery_items2.get(), "mc");
  return cover && cover->visible();
}

void LevelMapClip::refreshMap2() {
  LevelMapHost* h = host();
  if (!h || !gallery_items2) return;
  const ShellState& s = h->state();
  for (int n = level_map::kSecondMapFirst; n <= kLevelCount; ++n) {
    MovieClip* button = levelButton(n);
    if (!button) continue;
    button->gotoAndStop(1);
    // Locked levels take taps too, since `levelTapped` answers them with the unlock popup.
    takeLevelTaps(n);
    level_map::setCaption(button, std::to_string(n));
    if (level_map::isOpen(s, n)) button->gotoAndStop(2);
    if (level_map::isFinished(s, n)) button->gotoAndStop(3);
  }
  // Level 46 follows level 45 across the cover.
  if (MovieClip* a46 = levelButton(level_map::kSecondMapFirst)) {
    // With level 45 finished, level 46 shows as open only when the cover is away, and as finished
    // if it has been played through. Under the cover it is put back to frame 1, whatever the loop
    // above gave it.
    const bool after45 = level_map::isFinished(s, level_map::kFirstMapLast);
    if (!coverShown()) {
      if (after45) a46->gotoAndStop(2);
      if (level_map::isFinished(s, level_map::kSecondMapFirst)) a46->gotoAndStop(3);
    } else if (after45) {
      a46->gotoAndStop(1);
    }
  }
  takeTaps(anyChild(gallery_items2.get(), "cntrlRoom"), [this] {
    LevelMapHost* hh = host();
    if (!hh) return;
    hh->btnSoundFun();
    // Once set, `frameBuild` no longer treats a visit as the first one and leaves out its step 8.
    hh->state().TutorialVar1 = true;
    save("TutorialVar1");
    gotoAndStop(2);
  });
}

void LevelMapClip::takeLevelTaps(int level) {
  MovieClip* button = levelButton(level);
  // The tap passes on the button itself, so that its frame is read when it is tapped and not when
  // it is wired.
  takeTaps(button, [this, level, button] { levelTapped(level, button); });
}

void LevelMapClip::levelTapped(int level, MovieClip* button) {
  LevelMapHost* h = host();
  if (!h) return;
  ShellState& s = h->state();
  // Comes before the tests below, so the tutorial ends even with a tap that starts no level.
  s.TutorialVar4 = true;
  save("TutorialVar4");
  if (!startFin) return;
  // Only map 2 can be dragged, so only its levels have to tell a tap from the end of a drag.
  if (level >= level_map::kSecondMapFirst && scroller_ && scroller_->moved()) return;
  h->btnSoundFun();
  st = level;
  // Stored before the button's frame is looked at, so `ssst` already names the tapped level when
  // the unlock popup opens for a locked one.
  s.ssst = level;
  save("ssst");
  frame = button->currentFrame();
  if (frame == 2 || frame == 3) {
    s.GameEnter = true;
    for (MovieClip* view : {gallery_items1.get(), LevelPanel.get(), gallery_items2.get(), LevelBG.get()}) {
      setShown(view, false);
    }
    // Goes to the idle frame before the load, so that coming back to frame 3 enters it afresh and
    // rebuilds the views.
    gotoAndStop(1);
    h->GameLoadfun();
    return;
  }
  // A locked level on the strip always offers the unlock; one on map 2 does so only when the cover
  // is away.
  if (level <= level_map::kFirstMapLast || !coverShown()) h->levelUnlockPop();
}

// ---- home, skip and the shell's operations ----

void LevelMapClip::home() {
  LevelMapHost* h = host();
  if (!h) return;
  h->btnSoundFun();
  // Home goes back one step at a time: from the strip to the sections, and only from there, or
  // from map 2, to the title screen.
  if (LevelPanel && LevelPanel->visible()) {
    setShown(LevelPanel.get(), false);
    showSections();
    LevelPanel->setX(0);
    return;
  }
  setShown(gallery_items1.get(), false);
  setShown(gallery_items2.get(), false);
  if (LevelPanel) LevelPanel->setX(0);
  // The map rests on its idle frame while away, so that the next visit builds it afresh.
  gotoAndStop(1);
  h->showScreen("title1");
}

void LevelMapClip::mapSkip() {
  // Brings the views already on screen to the state a build gives once the tutorial is over,
  // without building them again.
  LevelMapHost* h = host();
  if (!h) return;
  dropTaps(anyChild(gallery_items2.get(), kSkip));
  h->state().TutorialVar4 = true;
  save("TutorialVar4");
  // `showSections` put section 1 on frame 2 for the tutorial but hid its pointers; now they guide
  // the player's first choice.
  if (MovieClip* first = section(1); first && first->currentFrame() == 2) level_map::showPointers(first, true);
  for (MovieClip* panel : {gallery_items1.get(), LevelPanel.get(), gallery_items2.get()}) {
    setShown(anyChild(panel, kSkip), false);
  }
  setShown(anyChild(gallery_items1.get(), "tut2"), false);
  setShown(anyChild(LevelPanel.get(), "tut2"), false);
  setShown(anyChild(gallery_items1.get(), "infoBtn"), true);
  // Home, the other sections and the other levels were deaf during the tutorial, so their taps are
  // wired here.
  takeTaps(anyChild(this, "Homebtn"), [this] { home(); });
  for (int k = 1; k <= level_map::kSectionCount; ++k) takeTaps(section(k), [this, k] { sectionTapped(k); });
  for (int n = 1; n <= level_map::kFirstMapLast; ++n) takeLevelTaps(n);
}

void LevelMapClip::showMap2Only() {
  setShown(gallery_items2.get(), true);
  setShown(gallery_items1.get(), false);
  setShown(LevelPanel.get(), false);
  // Refreshed last, so the buttons show the present progress and not that of the last build.
  refreshMap2();
}

void LevelMapClip::gameneter() {
  LevelMapHost* h = host();
  if (!h || !gallery_items2) return;
  const ShellState& s = h->state();
  // A last level of 0, meaning none, also ends up at the sections.
  if (s.ssst <= level_map::kFirstMapLast) {
    setShown(LevelPanel.get(), false);
    showSections();
    return;
  }
  showMap2Only();
  // The rating panel is offered only to a player coming from map 2 with the first map finished,
  // who has neither rated nor set the skip flag.
  if (!s.NotRated && !s.PromoSkipVar1 && level_map::firstMapFinished(s)) h->RatePanelAppear();
}

void LevelMapClip::gameneter1() {
  LevelMapHost* h = host();
  // `GameCompleted1` lets this happen once: it is set and saved on the first call, and later calls
  // return here.
  if (!h || !gallery_items2 || h->state().GameCompleted1) return;
  h->state().GameCompleted1 = true;
  save("GameCompleted1");
  showMap2Only();
}

void LevelMapClip::gameneter2() { gameneter1(); }

// ---- saving ----

void LevelMapClip::save(std::string_view key) {
  // Takes only the name of a field, so the new value must already be in the state when this is
  // called.
  LevelMapHost* h = host();
  if (!h) return;
  level_map::noteSaved(h->state(), key);
  saveFile();
}

void LevelMapClip::saveFile() {
  LevelMapHost* h = host();
  if (!h) return;
  // A failed write is only logged: the state in memory keeps the change and play goes on.
  if (Status saved = h->SaveData(); !saved) log::error("level map: the progress was not saved: " + saved.error());
}

}  // namespace bc
