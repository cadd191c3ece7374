// Sections: the completion | the next level and the strip | stars and counts | promotion
#include "progress/level_completion.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "panels/popups/button_wiring.h"
#include "runtime/log.h"

namespace bc {

namespace {

constexpr const char* kStripClass = "MoreGames_mc";
constexpr const char* kPromoClass = "promo45_panel_mc";
constexpr int kStripButtons = 5;

std::string levelKey(const char* prefix, int level) { return prefix + std::to_string(level); }

bool isRatingLevel(int level) {
  return std::find(kRatingLevels.begin(), kRatingLevels.end(), level) != kRatingLevels.end();
}

// A star count as a level's entry may hold it: 0..3. The save's restore refuses a whole star list
// with any entry outside that range, so one bad count from a level would cost every level's stars
// at the next start.
std::int32_t validStars(std::int32_t stars) {
  if (stars >= 0 && stars <= 3) return stars;
  log::warn("completion with a star count of " + std::to_string(stars) + "; kept within 0..3");
  return std::clamp<std::int32_t>(stars, 0, 3);
}

}  // namespace

// ---- the completion ----

Status LevelCompletion::shared_object(int level) {
  if (level < 1 || level > kLevelCount) {
    log::error("completion of level " + std::to_string(level) + ", which is no level; nothing recorded");
    return fail("no level " + std::to_string(level));
  }
  const auto i = static_cast<std::size_t>(level);
  const bool skipped = state_.levelComplete;  // finished by a paid level skip
  const std::int32_t stars = validStars(state_.starCount);

  state_.funHomevar = false;
  if (level == kLevelCount) {
    // The last level has no next one to go on to.
    if (auto view = host_.completionView()) {
      if (DisplayObject* next = view->childByName("next_btn")) next->setVisible(false);
    }
  }
  if (!skipped) host_.Playsound1("clap");

  // The finished level starts afresh next time: its in-progress record is an empty one, in the
  // game data and in the level itself. The player-state record keeps an empty record of its own.
  state_.Game[i] = makeRecord();
  note(SaveRecord::GameData, levelKey("Game", level));
  if (!state_.sharedobj3) state_.sharedobj3 = makeRecord();
  state_.sharedobj3->set(levelKey("Game", level), Value(makeRecord()));
  if (host_.levelAttached()) host_.dropLevelRecord();

  More_object(level);

  completionMap()->set(levelKey("Game", level), Value(true));
  note(SaveRecord::PlayerState, "completed");

  if (!skipped) recordStars(level, stars);

  if (isRatingLevel(level) && !state_.NotRated) host_.RateAppearIn5();

  // The mission tests read the level's use marks, so they run before the marks are cleared.
  if (!skipped) host_.completionTests();
  clearUseMarks(level);

  if (!skipped) {
    wrapAdd(state_.ReplyUseCount, 1);
    note(SaveRecord::PlayerState, "ReplyUseCount");
  }
  countFinished();
  if (!skipped) host_.TimecheckArr();

  state_.levelComplete = false;
  note(SaveRecord::PlayerState, "levelComplete");
  wrapAdd(state_.TotalstarCount, stars);
  note(SaveRecord::PlayerState, "TotalstarCount");

  host_.AchievementFun();
  if (state_.G_count <= kLastChestAwardCount) host_.TresureFun();

  if (promotionDue()) {
    host_.soundOff();
    state_.GameCompleted2 = true;
    state_.PromoStart = true;
    note(SaveRecord::PlayerState, "GameCompleted2");
    note(SaveRecord::PlayerState, "PromoStart");
    Level45Promo();
  }

  host_.submitScore(state_.StarForAchieve);
  if (Status s = host_.SaveData(); !s) log::warn("completion of level " + std::to_string(level) + " not saved: " + s.error());
  host_.GAnalytics_Leve_Completed(level);
  return Status::success();
}

// ---- the next level and the strip ----

void LevelCompletion::More_object(int level) {
  openNextLevel(level);

  Result<DisplayObjectPtr> strip = host_.getClass(kStripClass);
  if (!strip) {
    log::warn(std::string("no more-games strip on the completion screen: ") + strip.error());
    return;
  }
  if (!host_.levelAttached()) return;
  const std::shared_ptr<DisplayContainer> view = host_.completionView();
  DisplayObject* holderObject = view ? view->childByName("mccs") : nullptr;
  DisplayContainer* holder = holderObject ? holderObject->asContainer() : nullptr;
  if (holder == nullptr) {
    log::warn("the completion view has no strip holder mccs; no more-games strip");
    return;
  }
  DisplayObjectPtr made = std::move(strip).value();
  if (const DisplayContainer* buttons = made->asContainer()) {
    for (int b = 1; b <= kStripButtons; ++b) {
      wireClick(*buttons, levelKey("a", b), [this, owner = lifetime_.owner()](Event& e) {
        if (ownerAlive(owner)) teskClick1(e);
      });
    }
  }
  holder->addChild(std::move(made));
}

void LevelCompletion::openNextLevel(int level) {
  if (level >= kLevelCount) return;  // the last level opens nothing
  state_.isWaitingTimeRemove_level[static_cast<std::size_t>(level + 1)] = true;
  note(SaveRecord::PlayerState, levelKey("isWaitingTimeRemove_level_", level + 1));
  if (Status s = host_.SaveData(); !s) log::warn("opening of level " + std::to_string(level + 1) + " not saved: " + s.error());
}

void LevelCompletion::teskClick1(const Event& event) {
  const DisplayObject* button = event.currentTarget != nullptr ? event.currentTarget : event.target;
  if (button == nullptr || button->name().size() < 2) return;
  const std::string& name = button->name();
  int index = 0;
  const auto [end, err] = std::from_chars(name.data() + 1, name.data() + name.size(), index);
  const ListPtr links = host_.moreGamesLinks();
  const Value link = links && err == std::errc() && end == name.data() + name.size() && index >= 1
                         ? links->at(static_cast<std::size_t>(index))
                         : Value();
  if (!link.isText() || link.asText().empty()) {
    log::warn("more-games button " + name + " has no link");
    return;
  }
  host_.openInBrowser(link.asText());
}

// ---- stars and counts ----

RecordPtr LevelCompletion::completionMap() {
  if (!state_.sharedobj) state_.sharedobj = makeRecord();
  RecordPtr map = state_.sharedobj->get("data").asRecord();
  if (!map) {
    map = makeRecord();
    state_.sharedobj->set("data", Value(map));
  }
  return map;
}

void LevelCompletion::recordStars(int level, std::int32_t stars) {
  if (!state_.StarArray) state_.StarArray = makeList({Value("")});
  List::Items& entries = state_.StarArray->items;
  if (entries.size() < kLevelCount + 1) entries.resize(kLevelCount + 1, Value(0));
  // A level once finished with three stars keeps them; any other count is replaced by the latest.
  Value& entry = entries[static_cast<std::size_t>(level)];
  if (entry.toInt32() == 3) return;
  entry = Value(stars);
  note(SaveRecord::PlayerState, "StarArray");
}

void LevelCompletion::clearUseMarks(int level) {
  const auto i = static_cast<std::size_t>(level);
  state_.puzzleskip[i] = 0;
  state_.hintUse[i] = 0;
  state_.puzzleskip_var[i] = false;
  state_.hintUse_var[i] = false;
  state_.VideoUse_var[i] = false;
  // The daily reset reads the marks back from the record, so the record is cleared with them.
  for (const char* prefix : {"puzzleskip_", "hintUse_", "puzzleskip_var_", "hintUse_var_", "VideoUse_var_"}) {
    note(SaveRecord::PlayerState, levelKey(prefix, level));
  }
}

void LevelCompletion::countFinished() {
  const RecordPtr map = completionMap();
  std::int32_t finished = 0;
  std::int32_t stars = 0;
  for (int k = 1; k <= kLevelCount; ++k) {
    const Value done = map->get(levelKey("Game", k));
    if (done.isBool() && done.asBool()) ++finished;
    if (state_.StarArray) wrapAdd(stars, state_.StarArray->at(static_cast<std::size_t>(k)).toInt32());
  }
  state_.G_count = finished;
  state_.StarForAchieve = stars;
  note(SaveRecord::PlayerState, "G_count");
  note(SaveRecord::PlayerState, "StarForAchieve");
}

// ---- promotion ----

bool LevelCompletion::promotionDue() const {
  if (state_.PromoSkipVar || !state_.sharedobj) return false;
  const RecordPtr map = state_.sharedobj->get("data").asRecord();
  if (!map) return false;
  return std::all_of(kSectionFinals.begin(), kSectionFinals.end(), [&](int final) {
    const Value done = map->get(levelKey("Game", final));
    return done.isBool() && done.asBool();
  });
}

void LevelCompletion::Level45Promo() {
  Result<DisplayObjectPtr> made = host_.getClass(kPromoClass);
  if (!made) {
    log::warn(std::string("no promotion panel: ") + made.error());
    return;
  }
  const std::shared_ptr<DisplayContainer> holder = host_.promoHolder();
  if (!holder) {
    log::warn("no promotion holder promoMc1; the promotion waits for a later completion");
    return;
  }
  // One promotion at a time: a panel still shown from an earlier completion gives way.
  if (const DisplayObjectPtr earlier = promo_.lock()) earlier->removeFromParent();
  DisplayObjectPtr panel = std::move(made).value();
  if (const DisplayContainer* buttons = panel->asContainer()) {
    wireClick(*buttons, "skipBtn", [this, owner = lifetime_.owner()](Event&) {
      if (ownerAlive(owner)) skipPromotion();
    });
  }
  promo_ = panel;
  holder->addChild(std::move(panel));
}

void LevelCompletion::skipPromotion() {
  host_.btnSoundFun();
  state_.PromoSkipVar = true;
  note(SaveRecord::PlayerState, "PromoSkipVar");
  if (Status s = host_.SaveData(); !s) log::warn("promotion skip not saved: " + s.error());
  if (const DisplayObjectPtr panel = promo_.lock()) {
    panel->setVisible(false);
    // Dropping the panel ends the listener that is running now; leave the rest of it untouched.
    panel->removeFromParent();
  }
  promo_.reset();
}

void LevelCompletion::note(SaveRecord which, std::string_view key) {
  if (Status s = writeKey(state_, which, key); !s) log::error("completion record: " + s.error());
}

}  // namespace bc
