// Sections: numbering | conversions | accessors | the table | lookup | read and store
#include "progress/shell_fields.h"

#include <array>
#include <charconv>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace bc {

// ---- numbering ----

bool isMemberNumber(Numbering numbering, int number) {
  // Array-backed families rely on this check. Their arrays also have slots that belong to no
  // member, such as index 0 or `TreasureAchieve[5]`, and the bounds check of `at()` in the
  // accessors would let those through.
  switch (numbering) {
    case Numbering::None:
      return number == 0;
    case Numbering::Level:
      return number >= 1 && number <= kLevelCount;
    case Numbering::Achievement:
      return number >= 1 && number <= kAchievementCount;
    case Numbering::ChestSlot:
      return number >= 1 && number <= kActiveChestSlots;
    case Numbering::ChestLevel:
      return number >= kChestLevelStep && number <= kLastChestLevel && number % kChestLevelStep == 0;
    // The last digit is the puzzle and the rest is the level: 702 is level 70, puzzle 2. 703 is
    // refused while 713 is accepted, because a third puzzle exists only from level 71. A number
    // ending in 0, such as 710, has puzzle 0 and is refused.
    case Numbering::PuzzleVideo: {
      const int level = number / 10;
      const int puzzle = number % 10;
      if (level < 1 || level > kLevelCount) return false;
      return puzzle >= 1 && puzzle <= (level <= 70 ? 2 : 3);
    }
  }
  return false;
}

// Filters a counting range through `isMemberNumber`, so the rules of each numbering stay in one
// place.
std::vector<int> memberNumbers(Numbering numbering) {
  std::vector<int> out;
  if (numbering == Numbering::None) return {0};
  // The bound must reach the largest member of the numbering: 101 covers the levels, 30
  // achievements, 4 chest slots and chest level 96, and 101 * 10 + 9 = 1019 covers the last puzzle
  // number, 1013. A numbering that goes higher needs a higher bound, or its last members are
  // silently left out.
  const int last = numbering == Numbering::PuzzleVideo ? kLevelCount * 10 + 9 : kLevelCount;
  for (int n = 1; n <= last; ++n) {
    if (isMemberNumber(numbering, n)) out.push_back(n);
  }
  return out;
}

const char* fieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Integer: return "integer";
    case FieldKind::Real: return "real";
    case FieldKind::Flag: return "flag";
    case FieldKind::Text: return "text";
    case FieldKind::List: return "list";
    case FieldKind::Record: return "record";
  }
  return "?";
}

namespace {

// ---- conversions ----

template <typename T>
constexpr FieldKind kindOf() {
  // Derives the table's kind from the member's declared type, so changing a field's type in
  // `ShellState` changes its kind with it.
  if constexpr (std::is_same_v<T, std::int32_t>) return FieldKind::Integer;
  else if constexpr (std::is_same_v<T, double>) return FieldKind::Real;
  else if constexpr (std::is_same_v<T, bool>) return FieldKind::Flag;
  else if constexpr (std::is_same_v<T, std::string>) return FieldKind::Text;
  else if constexpr (std::is_same_v<T, ListPtr>) return FieldKind::List;
  else {
    // The condition depends on T, so the build stops only when a field of an unsupported type is
    // put in the table.
    static_assert(std::is_same_v<T, RecordPtr>, "a shell field is integer, real, flag, text, list or record");
    return FieldKind::Record;
  }
}

// Overloads chosen by the field's type; they hold the conversions for the generic setters below.
void assign(std::int32_t& f, const Value& v) { f = v.toInt32(); }
void assign(double& f, const Value& v) { f = v.toNumber(); }
void assign(bool& f, const Value& v) { f = v.toBoolean(); }
// Null and undefined are caught before `toText`, so they clear the text.
void assign(std::string& f, const Value& v) { f = v.isNullish() ? std::string() : v.toText(); }
// This and the record overload do no kind check of their own; `storeField` has already refused a
// value that is neither of the right kind nor nullish.
void assign(ListPtr& f, const Value& v) { f = v.asList(); }
void assign(RecordPtr& f, const Value& v) { f = v.asRecord(); }

// ---- accessors ----

template <typename C, typename T>
T memberTypeOf(T C::*);

// The member pointer is a template argument, so each field gets a plain function whose address
// fits `FieldDef::get` or `set`. The unused int keeps the signature the same as for families.
template <auto M>
Value getSingle(const ShellState& s, int) {
  return Value(s.*M);
}
template <auto M>
void setSingle(ShellState& s, int, const Value& v) {
  assign(s.*M, v);
}
template <auto M>
Value getMember(const ShellState& s, int n) {
  // A negative number becomes a huge index after the cast, so `at()` throws instead of reading
  // outside the array.
  return Value((s.*M).at(static_cast<std::size_t>(n)));
}
template <auto M>
void setMember(ShellState& s, int n, const Value& v) {
  assign((s.*M).at(static_cast<std::size_t>(n)), v);
}

// `memberTypeOf` is only named inside `decltype` and never called, so it needs no definition.
template <auto M>
constexpr FieldDef single(std::string_view name) {
  using T = decltype(memberTypeOf(M));
  return FieldDef{name, kindOf<T>(), Numbering::None, &getSingle<M>, &setSingle<M>};
}
// The kind comes from the array's element type, since stores and reads handle one member at a
// time.
template <auto M>
constexpr FieldDef family(std::string_view prefix, Numbering numbering) {
  using T = typename decltype(memberTypeOf(M))::value_type;
  return FieldDef{prefix, kindOf<T>(), numbering, &getMember<M>, &setMember<M>};
}

// Puzzle-video flags live only as keys of the player-state record.
std::string puzzleVideoKey(int number) { return "puzzlevideoVar" + std::to_string(number); }
// Gives undefined when there is no player-state record or the key holds something other than a
// flag, so a stored false stays distinct from no flag at all.
Value getPuzzleVideo(const ShellState& s, int n) {
  if (!s.sharedobj3) return Value();
  Value v = s.sharedobj3->get(puzzleVideoKey(n));
  return v.isBool() ? v : Value();
}
// Creates the record if the state has none, and stores a real flag because the getter ignores any
// other kind.
void setPuzzleVideo(ShellState& s, int n, const Value& v) {
  if (!s.sharedobj3) s.sharedobj3 = makeRecord();
  s.sharedobj3->set(puzzleVideoKey(n), Value(v.toBoolean()));
}

// The completion map is the member "data" of `sharedobj`.
Value getCompletionMap(const ShellState& s, int) {
  return s.sharedobj ? Value(s.sharedobj->get("data").asRecord()) : Value::null();
}
void setCompletionMap(ShellState& s, int, const Value& v) {
  // `sharedobj` can itself be stored as null through the table, so the holder is made again when
  // needed.
  if (!s.sharedobj) s.sharedobj = makeRecord();
  s.sharedobj->set("data", Value(v.asRecord()));
}

// ---- the table ----

#define BC_FIELD(x) single<&ShellState::x>(#x)
// The prefix is given separately because it can differ from the member's name, as "puzzleskip_"
// does from `puzzleskip`.
#define BC_FAMILY(x, prefix, numbering) family<&ShellState::x>(prefix, Numbering::numbering)

// Table order is the order `allShellFields` returns. The completion map is reachable twice, inside
// `sharedobj` and as "sharedobj.data", and both lead to the same member.
const FieldDef kFields[] = {
    // per-level families
    BC_FAMILY(puzzleskip, "puzzleskip_", Level),
    BC_FAMILY(puzzleskip_var, "puzzleskip_var_", Level),
    BC_FAMILY(hintUse, "hintUse_", Level),
    BC_FAMILY(hintUse_var, "hintUse_var_", Level),
    BC_FAMILY(VideoUse_var, "VideoUse_var_", Level),
    BC_FAMILY(isWalkthroughEnabled_level_id, "isWalkthroughEnabled_level_id_", Level),
    BC_FAMILY(isWaitingTimeRemove_level, "isWaitingTimeRemove_level_", Level),
    BC_FAMILY(isAllreadyEnter_level, "isAllreadyEnter_level_", Level),
    BC_FAMILY(Game, "Game", Level),
    FieldDef{"puzzlevideoVar", FieldKind::Flag, Numbering::PuzzleVideo, &getPuzzleVideo, &setPuzzleVideo},
    // completion and flow
    BC_FIELD(sharedobj),
    FieldDef{"sharedobj.data", FieldKind::Record, Numbering::None, &getCompletionMap, &setCompletionMap},
    BC_FIELD(StarArray), BC_FIELD(StarForAchieve), BC_FIELD(G_count), BC_FIELD(starCount),
    BC_FIELD(TotalstarCount), BC_FIELD(timeValue), BC_FIELD(levelComplete), BC_FIELD(levelComplete1),
    BC_FIELD(ssst), BC_FIELD(LevelSelect), BC_FIELD(EntryGameNo), BC_FIELD(GameEnter),
    BC_FIELD(Goto46level), BC_FIELD(GameCompleted2), BC_FIELD(GameCompleted1), BC_FIELD(walkNO),
    BC_FIELD(MenuVar), BC_FIELD(funHomevar),
    // wallet
    BC_FIELD(totalCoins), BC_FIELD(totalGems), BC_FIELD(TotalHintCount), BC_FIELD(TotalSkipCount),
    BC_FIELD(TotalWalkCount), BC_FIELD(selectedState),
    // missions and achievements
    BC_FIELD(MissionCount), BC_FIELD(GlobalTimerOn),
    BC_FAMILY(achieveFin, "achieveFin", Achievement),
    BC_FAMILY(isAchieve, "isAchieve_", Achievement),
    BC_FAMILY(isAchieveGet, "isAchieveGet_", Achievement),
    BC_FIELD(AchieveShow1), BC_FIELD(TAchieveShow1), BC_FIELD(earntrue),
    BC_FIELD(ObjCollectCount), BC_FIELD(TotalObjCollectCount), BC_FIELD(PuzzCompleteCount),
    BC_FIELD(TotalPuzzCompleteCount), BC_FIELD(ReplyUseCount), BC_FIELD(VideoUseCount),
    BC_FIELD(PuzzVideoUseCount), BC_FIELD(SkipUseCount), BC_FIELD(HintUseCount), BC_FIELD(levelSkipCount),
    // daily clock
    BC_FIELD(GtaotalRtime), BC_FIELD(GTotalWaitingT), BC_FIELD(GtotalReduce), BC_FIELD(GofferTimeFinish),
    BC_FIELD(GsaveTime),
    // chests
    BC_FIELD(Arr), BC_FIELD(FArr), BC_FIELD(GArr), BC_FIELD(TotalBox), BC_FIELD(h), BC_FIELD(st),
    BC_FIELD(cf), BC_FIELD(Treatime), BC_FIELD(timeCount), BC_FIELD(OverallTime), BC_FIELD(TGsaveTime),
    BC_FAMILY(treaOpen, "treaOpen", ChestSlot),
    BC_FIELD(TreasureCount), BC_FIELD(TreArray1),
    BC_FAMILY(TreasureAchieve, "TreasureAchieve", ChestLevel),
    BC_FIELD(BoxFull), BC_FIELD(TreasurePanelVar), BC_FIELD(NotificationBlocked),
    // tutorial, promotion, rating, social, profile
    BC_FIELD(TutorialVar), BC_FIELD(TutorialRef), BC_FIELD(TutorialVar1), BC_FIELD(TutorialVar4),
    BC_FIELD(skipTutorial), BC_FIELD(PromoStart), BC_FIELD(PromoSkipVar), BC_FIELD(PromoSkipVar1),
    BC_FIELD(NotRated), BC_FIELD(isFacebookAvaiable), BC_FIELD(name_select), BC_FIELD(frame_select),
    BC_FIELD(isFirsttime_Profile), BC_FIELD(gCount1),
    // promotion and news
    BC_FIELD(news_version), BC_FIELD(CurChange), BC_FIELD(PromoCount), BC_FIELD(BlockPromotion),
    BC_FIELD(Entry1),
    // sound
    BC_FIELD(effctsound), BC_FIELD(bgsoundon), BC_FIELD(keySound),
    // save records and files
    BC_FIELD(sharedobj3), BC_FIELD(SaveObj), BC_FIELD(BgnGameData), BC_FIELD(permitCheck),
    BC_FIELD(UserStr), BC_FIELD(UserStr1),
    // run time
    BC_FIELD(idleVar),
};

#undef BC_FIELD
#undef BC_FAMILY

// ---- lookup ----

const std::unordered_map<std::string_view, const FieldDef*>& singlesByName() {
  // Built on first use. The keys and pointers refer into `kFields`, which lives for the whole run,
  // so nothing is copied.
  static const auto map = [] {
    std::unordered_map<std::string_view, const FieldDef*> m;
    for (const FieldDef& d : kFields) {
      if (d.numbering == Numbering::None) m.emplace(d.name, &d);
    }
    return m;
  }();
  return map;
}

}  // namespace

std::optional<int> parseMemberNumber(std::string_view digits) {
  // Refusing a leading zero gives each member one spelling and also rules out "0". Six digits
  // always fit an int.
  if (digits.empty() || digits.size() > 6 || digits[0] == '0') return std::nullopt;
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The end check refuses trailing text such as "7x". Whether the number belongs to a family is
  // left to `isMemberNumber`.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return n;
}

std::string FieldRef::name() const {
  if (def->numbering == Numbering::None) return std::string(def->name);
  return std::string(def->name) + std::to_string(number);
}

std::span<const FieldDef> shellFieldTable() { return kFields; }

std::optional<FieldRef> findField(std::string_view name) {
  const auto& singles = singlesByName();
  // Single fields go first, by exact name, so "GameEnter" is found here although it begins with
  // the family prefix "Game".
  if (auto it = singles.find(name); it != singles.end()) return FieldRef{it->second, 0};
  for (const FieldDef& d : kFields) {
    // One prefix can begin another, so a failed match moves on to the next entry.
    // "puzzleskip_var_7" starts with "puzzleskip_", but "var_7" is no number, and the later
    // "puzzleskip_var_" entry then matches with 7.
    if (d.numbering == Numbering::None || !name.starts_with(d.name)) continue;
    std::optional<int> n = parseMemberNumber(name.substr(d.name.size()));
    if (n && isMemberNumber(d.numbering, *n)) return FieldRef{&d, *n};
  }
  return std::nullopt;
}

std::optional<FieldRef> findMember(std::string_view prefix, int number) {
  for (const FieldDef& d : kFields) {
    // The prefix must match whole, and a single field passes only with number 0.
    if (d.name == prefix && isMemberNumber(d.numbering, number)) return FieldRef{&d, number};
  }
  return std::nullopt;
}

std::vector<FieldRef> allShellFields() {
  std::vector<FieldRef> out;
  for (const FieldDef& d : kFields) {
    for (int n : memberNumbers(d.numbering)) out.push_back(FieldRef{&d, n});
  }
  return out;
}

// ---- read and store ----

Value readField(const ShellState& state, const FieldRef& field) { return field.def->get(state, field.number); }

Status storeField(ShellState& state, const FieldRef& field, const Value& value) {
  const FieldKind kind = field.kind();
  // Only lists and records can be refused, as every other kind has a conversion. Checking before
  // the setter runs is what leaves the field unchanged on failure; a nullish value passes and
  // clears it.
  if (kind == FieldKind::List && !value.isList() && !value.isNullish()) {
    return fail("field " + field.name() + " takes a list, not " + value.debugString());
  }
  if (kind == FieldKind::Record && !value.isRecord() && !value.isNullish()) {
    return fail("field " + field.name() + " takes a record, not " + value.debugString());
  }
  field.def->set(state, field.number, value);
  return Status::success();
}

Result<Value> readField(const ShellState& state, std::string_view name) {
  std::optional<FieldRef> f = findField(name);
  // An unknown name is an error and not an undefined value, because undefined is a valid reading
  // of a puzzle-video flag.
  if (!f) return fail("no shell field named " + std::string(name));
  return readField(state, *f);
}

Status storeField(ShellState& state, std::string_view name, const Value& value) {
  std::optional<FieldRef> f = findField(name);
  if (!f) return fail("no shell field named " + std::string(name));
  return storeField(state, *f, value);
}

}  // namespace bc
