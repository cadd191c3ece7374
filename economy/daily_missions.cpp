#include "economy/daily_missions.h"

#include <array>
#include <string>
#include <string_view>

#include "economy/record_writes.h"
#include "progress/save_keys.h"
#include "runtime/log.h"

namespace bc {

namespace {

// Missions 14 and 21 count puzzle skips on the levels that have two skippable puzzles.
constexpr int kLastTwoPuzzleLevel = 70;
// A level finished within this many seconds of its clock counts for mission 3.
constexpr std::int32_t kQuickLevelSeconds = 900;
// The run of consecutive levels that missions 20 and 24 ask for.
constexpr std::size_t kRunForMission20 = 4;
constexpr std::size_t kRunForMission24 = 7;
// The tick check: mission 8 needs hours and minutes both at or below these, mission 13 the hours
// between these.
constexpr std::int32_t kMission8Hours = 22;
constexpr std::int32_t kMission8Minutes = 30;
constexpr std::int32_t kMission13FirstHour = 19;
constexpr std::int32_t kMission13LastHour = 20;

// The record gets its own copy of a level list, so later changes of the field reach the record
// only when they are written again.
void noteListCopy(ShellState& state, std::string_view key, const ListPtr& list) {
  RecordPtr& record = stateRecord(state, SaveRecord::PlayerState);
  if (!record) record = makeRecord();
  record->set(key, Value(list).deepCopy());
}

bool listHolds(const ListPtr& list, std::int32_t level) {
  return list && list->indexOf(Value(level)) >= 0;
}

// The day counters the reset zeroes, with their save keys.
struct DayCounter {
  std::int32_t ShellState::*field;
  std::string_view key;
};
constexpr std::array<DayCounter, 12> kDayCounters = {{
    {&ShellState::starCount, "starCount"},
    {&ShellState::TotalstarCount, "TotalstarCount"},
    {&ShellState::ObjCollectCount, "ObjCollectCount"},
    {&ShellState::TotalObjCollectCount, "TotalObjCollectCount"},
    {&ShellState::PuzzCompleteCount, "PuzzCompleteCount"},
    {&ShellState::TotalPuzzCompleteCount, "TotalPuzzCompleteCount"},
    {&ShellState::ReplyUseCount, "ReplyUseCount"},
    {&ShellState::VideoUseCount, "VideoUseCount"},
    {&ShellState::PuzzVideoUseCount, "PuzzVideoUseCount"},
    {&ShellState::SkipUseCount, "SkipUseCount"},
    {&ShellState::HintUseCount, "HintUseCount"},
    {&ShellState::levelSkipCount, "levelSkipCount"},
}};

struct TokenBalance {
  double ShellState::*field;
  std::string_view key;
};
constexpr std::array<TokenBalance, 3> kTokenBalances = {{
    {&ShellState::TotalHintCount, "TotalHintCount"},
    {&ShellState::TotalSkipCount, "TotalSkipCount"},
    {&ShellState::TotalWalkCount, "TotalWalkCount"},
}};

// Marks the reset takes back from the player-state record, so the fields hold what was saved.
constexpr std::array<std::string_view, 3> kMissionMarkPrefixes = {"achieveFin", "isAchieve_", "isAchieveGet_"};
constexpr std::array<std::string_view, 5> kLevelMarkPrefixes = {"puzzleskip_var_", "hintUse_var_", "VideoUse_var_",
                                                                "puzzleskip_", "hintUse_"};

}  // namespace

DailyMissions::DailyMissions(ShellState& state, Loop& loop, EconomyHost& host)
    : state_(state),
      loop_(loop),
      host_(host),
      messages_(loop, host),
      clock_(state, loop, host,
             DayClock::Events{[this] { AchieveFun8(); },
                              [this] {
                                advanceDay();
                                ResetAllVar();
                              }}) {}

bool DailyMissions::done(int mission) const {
  return mission >= 1 && mission <= kAchievementCount && state_.achieveFin[static_cast<std::size_t>(mission)];
}

bool DailyMissions::open(int mission) const {
  const MissionDef* def = findMission(mission);
  return def && def->day == state_.MissionCount && !done(mission);
}

void DailyMissions::save() {
  if (Status s = host_.SaveData(); !s) log::warn("saving the missions: " + s.error());
}

void DailyMissions::complete(int mission) {
  state_.achieveFin[static_cast<std::size_t>(mission)] = true;
  noteKey(state_, SaveRecord::PlayerState, "achieveFin" + std::to_string(mission));
  messages_.MissionPanel();
  save();
}

void DailyMissions::completeOnce(int mission) {
  if (mission < 1 || mission > kAchievementCount || done(mission)) return;
  complete(mission);
}

void DailyMissions::beginCycle() {
  if (state_.GlobalTimerOn) return;
  Gifttimer();
  state_.GlobalTimerOn = true;
  state_.MissionCount = 1;
  noteKey(state_, SaveRecord::PlayerState, "GlobalTimerOn");
  noteKey(state_, SaveRecord::PlayerState, "MissionCount");
  save();
}

void DailyMissions::Gifttimer() { clock_.start(); }

void DailyMissions::advanceDay() {
  state_.MissionCount = state_.MissionCount >= 1 && state_.MissionCount < kMissionDays ? state_.MissionCount + 1 : 1;
  noteKey(state_, SaveRecord::PlayerState, "MissionCount");
}

void DailyMissions::ResetAllVar() {
  clock_.stop();
  state_.GsaveTime = 0;
  state_.GtotalReduce = kMissionDaySeconds;
  state_.GTotalWaitingT = kMissionDaySeconds;
  state_.GtaotalRtime = kMissionDaySeconds;
  for (std::string_view key : {"GsaveTime", "GtotalReduce", "GTotalWaitingT", "GtaotalRtime"}) {
    noteKey(state_, SaveRecord::GameData, key);
  }

  // The mission and level marks go back to what the player-state record holds; the restore's own
  // checks apply, so a value the record holds of the wrong kind is not taken.
  if (const RecordPtr& saved = stateRecord(state_, SaveRecord::PlayerState)) {
    const RecordPtr marks = makeRecord();
    auto take = [&](const std::string& key) {
      if (saved->has(key)) marks->set(key, saved->get(key));
    };
    for (std::string_view prefix : kMissionMarkPrefixes) {
      for (int n = 1; n <= kAchievementCount; ++n) take(std::string(prefix) + std::to_string(n));
    }
    for (std::string_view prefix : kLevelMarkPrefixes) {
      for (int n = 1; n <= kLevelCount; ++n) take(std::string(prefix) + std::to_string(n));
    }
    const RestoreOutcome outcome = restoreFrom(marks, SaveRecord::PlayerState, state_);
    for (const std::string& key : outcome.refused) log::warn("daily reset: saved mark \"" + key + "\" not taken back");
  }

  for (const DayCounter& counter : kDayCounters) {
    state_.*counter.field = 0;
    noteKey(state_, SaveRecord::PlayerState, counter.key);
  }
  // Help tokens do not carry over into the next mission day.
  for (const TokenBalance& tokens : kTokenBalances) {
    state_.*tokens.field = 0;
    noteKey(state_, SaveRecord::PlayerState, tokens.key);
  }
  state_.TAchieveShow1 = makeList();
  noteListCopy(state_, "TAchieveShow1", state_.TAchieveShow1);

  state_.GofferTimeFinish = true;
  noteKey(state_, SaveRecord::GameData, "GofferTimeFinish");

  save();
  if (Status s = host_.storeData1(); !s) log::warn("saving the mission day: " + s.error());

  if (host_.shellFrame() >= 3) {
    if (const std::shared_ptr<MovieClip> list = host_.missionList()) list->gotoAndStop(2);
  }
  Gifttimer();
}

void DailyMissions::AchieveFun1() {
  wrapAdd(state_.TotalPuzzCompleteCount, state_.PuzzCompleteCount);
  noteKey(state_, SaveRecord::PlayerState, "TotalPuzzCompleteCount");
  for (const CounterRow& row : puzzleReportRows()) {
    if (row.holds(state_) && !done(row.mission)) {
      complete(row.mission);
      break;
    }
  }
  save();
}

void DailyMissions::AchieveFun17() {
  if (state_.MissionCount != 3) return;
  wrapAdd(state_.TotalObjCollectCount, state_.ObjCollectCount);
  noteKey(state_, SaveRecord::PlayerState, "TotalObjCollectCount");
  if (state_.TotalObjCollectCount == 100 && open(15)) {
    complete(15);
  } else {
    save();
  }
}

void DailyMissions::AchieveFun8() {
  const ClockParts& t = clock_.parts();
  if (open(8)) {
    if (t.Gho <= kMission8Hours && t.Gmi <= kMission8Minutes) complete(8);
  } else if (open(13)) {
    if (t.Gho >= kMission13FirstHour && t.Gho <= kMission13LastHour) complete(13);
  }
}

void DailyMissions::achievementsFun1() {
  if (!host_.levelAttached() || host_.levelEngineLabel() != "cong") return;
  const std::int32_t level = state_.ssst;
  if (!state_.AchieveShow1) state_.AchieveShow1 = makeList();
  List& run = *state_.AchieveShow1;
  if (run.empty()) {
    run.push(Value(level));
  } else if (static_cast<std::int64_t>(level) == static_cast<std::int64_t>(run.at(run.size() - 1).toInt32()) + 1) {
    run.push(Value(level));
    // Both days are tested in one update; only the current day's can hold.
    if (run.size() >= kRunForMission20 && open(20)) complete(20);
    if (run.size() >= kRunForMission24 && open(24)) complete(24);
  } else {
    // A break ends the run; the next finished level starts a new one.
    run.items.clear();
  }
  noteListCopy(state_, "AchieveShow1", state_.AchieveShow1);
  save();
}

void DailyMissions::TimecheckArr() {
  // A level finished by a paid skip counts for no finished-level mission.
  if (state_.levelComplete) return;
  const std::int32_t level = state_.ssst;
  if (level < 1 || level > kLevelCount) {
    log::warn("finished-level check without a level being played (" + std::to_string(level) + ")");
    return;
  }
  if (!listHolds(state_.AchieveShow1, level)) achievementsFun1();
  if (state_.timeValue >= 0 && state_.timeValue <= kQuickLevelSeconds && open(3)) {
    if (!state_.TAchieveShow1) state_.TAchieveShow1 = makeList();
    if (!listHolds(state_.TAchieveShow1, level)) state_.TAchieveShow1->push(Value(level));
    noteListCopy(state_, "TAchieveShow1", state_.TAchieveShow1);
    if (!state_.TAchieveShow1->empty()) complete(3);
    save();
  }
}

void DailyMissions::AchievementFun() {
  for (const CounterRow& row : helpUseRows()) {
    if (row.holds(state_) && !done(row.mission)) {
      complete(row.mission);
      return;
    }
  }
}

void DailyMissions::completionTests() {
  if (state_.levelComplete) return;
  const std::int32_t n = state_.ssst;
  if (n < 1 || n > kLevelCount) return;
  const auto i = static_cast<std::size_t>(n);
  const bool walkthrough = state_.VideoUse_var[i];
  const bool skipped = state_.puzzleskip_var[i];
  const bool hinted = state_.hintUse_var[i];
  const std::int32_t hints = state_.hintUse[i];
  const std::int32_t skips = state_.puzzleskip[i];
  if (open(4) && walkthrough && !skipped && !hinted) AchievementFun4();
  if (open(30) && walkthrough && hints >= 5) AchievementFun30();
  if (open(10) && !hinted) AchievementFun10();
  if (open(25) && hinted && hints >= 10) AchievementFun25();
  if (open(26) && !skipped && !hinted) AchievementFun26();
  if (n <= kLastTwoPuzzleLevel) {
    if (open(14) && skips == 2) {
      AchievementFun14();
    } else if (open(21) && skips == 1) {
      AchievementFun21();
    }
  }
}

}  // namespace bc
