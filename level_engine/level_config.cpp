/*
 * Turns a level package's "engine", "scenes", "flags" and "puzzle_help" tables into one
 * LevelConfig. The small helpers each convert one table shape, and readLevelConfig calls them from
 * top to bottom, stopping at the first error. Most helpers take a value of the wrong shape as
 * empty, while the flag families and the help table can refuse the whole package. Order matters in
 * two places: the level number is read before the class names derived from it, and the listed
 * flags are gathered before those of the help table are merged in.
 */
#include "level_engine/level_config.h"

#include <algorithm>
#include <string_view>

namespace bc {

namespace {

std::vector<std::int32_t> intList(const Value& v) {
  std::vector<std::int32_t> out;
  if (ListPtr l = v.asList()) {
    for (const Value& item : l->items) out.push_back(item.toInt32());
  }
  return out;
}

// Record keys are converted to frame numbers, so if two keys convert to the same number the later
// entry replaces the earlier one.
std::map<std::int32_t, std::string> frameMap(const Value& v) {
  std::map<std::int32_t, std::string> out;
  if (RecordPtr r = v.asRecord()) {
    for (const auto& [key, value] : r->entries()) out[Value(key).toInt32()] = value.toText();
  }
  return out;
}

std::vector<ConsumedItem> consumedList(const Value& v) {
  std::vector<ConsumedItem> out;
  if (ListPtr l = v.asList()) {
    for (const Value& item : l->items) out.push_back({item.get("flag").toText(), item.get("frame").toInt32()});
  }
  return out;
}

// A family such as "obj_taken": [[1, 35], [37, 37]] expands to obj_taken1 .. obj_taken35, obj_taken37.
Status expandFamilies(const Value& families, std::vector<std::string>& out) {
  RecordPtr r = families.asRecord();
  // A missing family table counts as success and adds no names, so a level may leave out its
  // booleans or counters.
  if (!r) return {};
  for (const auto& [prefix, spans] : r->entries()) {
    ListPtr list = spans.asList();
    if (!list) return fail("flag family '" + prefix + "' is not a list of [first, last] spans");
    for (const Value& span : list->items) {
      const std::int32_t first = span.at(0).toInt32();
      const std::int32_t last = span.at(1).toInt32();
      // The order of the tests matters: once first is at least 1 and last is not below it, the
      // subtraction cannot overflow. The limit is on the difference, so [1, 1001] passes with 1001
      // names and [1, 1002] is refused.
      if (first < 1 || last < first || last - first > 1000) {
        return fail("flag family '" + prefix + "' has a bad span");
      }
      for (std::int32_t k = first; k <= last; ++k) out.push_back(prefix + std::to_string(k));
    }
  }
  return {};
}

// ["i_hit13", "!puzzlesolved2"]: each flag set, or with "!" clear.
std::vector<SceneFlagTest> flagTests(const Value& v) {
  std::vector<SceneFlagTest> out;
  if (ListPtr l = v.asList()) {
    for (const Value& item : l->items) {
      const std::string t = item.toText();
      // One leading "!" is stripped, so "!puzzlesolved2" becomes the flag "puzzlesolved2" with
      // wanted false.
      if (!t.empty() && t[0] == '!') {
        out.push_back({t.substr(1), false});
      } else {
        out.push_back({t, true});
      }
    }
  }
  return out;
}

// "hints": {"mcHint_04": ["puzzlesolved7", "!puzzlesolved1"], "mcHint_11": {"until": [...]}}
std::vector<SceneHint> sceneHints(const Value& v) {
  std::vector<SceneHint> out;
  if (RecordPtr r = v.asRecord()) {
    for (const auto& [name, rule] : r->entries()) {
      // A bare list is the short form for a hint with "while" tests alone, so its "until" list
      // stays empty. The record form may name either or both.
      if (rule.isList()) {
        out.push_back({name.str(), flagTests(rule), {}});
      } else {
        out.push_back({name.str(), flagTests(rule.get("while")), flagTests(rule.get("until"))});
      }
    }
  }
  return out;
}

}  // namespace

std::string LevelConfig::itemName(std::int32_t frame) const {
  // The name table may be shorter than the frame range. With LastFNo 25 and 10 names, frame 9
  // gives the last name, while frames 10 and 25 both give "". The negative test comes first
  // because the cast to size_t would turn -1 into a huge index.
  if (frame < 0 || frame >= LastFNo || static_cast<std::size_t>(frame) >= itemNames.size()) return "";
  return itemNames[static_cast<std::size_t>(frame)];
}

Result<LevelConfig> readLevelConfig(const Value& tables) {
  const Value engine = tables.get("engine");
  if (!engine.isRecord()) return fail("level package has no 'engine' table");
  // The configuration is built in a local and returned at the end, so a failure part way never
  // hands the caller a half-filled one.
  LevelConfig c;
  c.level = engine.get("level").toInt32();
  if (c.level < 1) return fail("'engine' table: 'level' must be a level number");
  if (engine.get("firstScene").isText()) c.firstScene = engine.get("firstScene").asText();
  c.resumeFrame = engine.get("resumeFrame").toInt32();
  c.LastFNo = engine.get("lastFrameNo").toInt32();
  if (c.LastFNo < 1) return fail("'engine' table: 'lastFrameNo' must be a frame number");
  // The default names use c.level, which must already be read and checked: level 3 without entries
  // gets "containermc_3" and "tweenMc_3".
  c.cellClass = engine.get("cellClass").isText() ? engine.get("cellClass").asText()
                                                 : "containermc_" + std::to_string(c.level);
  c.flyClass = engine.get("flyClass").isText() ? engine.get("flyClass").asText()
                                               : "tweenMc_" + std::to_string(c.level);
  c.soundOnPlay = engine.get("soundOnPlay").toBoolean();
  c.titlePictureLast = engine.get("titlePictureLast").toBoolean();
  // The type is tested before converting so that a missing or non-numeric entry leaves the default
  // scale of 1.0 in place.
  if (engine.get("inventoryUiScaleOnAdd").isNumeric()) {
    c.inventoryUiScaleOnAdd = engine.get("inventoryUiScaleOnAdd").toNumber();
  }
  if (ListPtr names = engine.get("itemNames").asList()) {
    for (const Value& n : names->items) c.itemNames.push_back(n.toText());
  }
  c.stackable = frameMap(engine.get("stackable"));
  c.closeUps = frameMap(engine.get("closeUps"));
  c.cancelEachFrame = intList(engine.get("cancelEachFrame"));
  c.closeBtnHides = intList(engine.get("closeBtnHides").get("frames"));
  c.closeBtnNeedsShownBox = engine.get("closeBtnHides").get("whenShown").toBoolean();
  c.consumedOnClose = consumedList(engine.get("consumedOnClose"));
  c.consumedOnStart = consumedList(engine.get("consumedOnStart"));
  c.consumedOnPickup = consumedList(engine.get("consumedOnPickup"));
  if (engine.get("completeWhen").isText()) c.completeWhen = engine.get("completeWhen").asText();
  if (ListPtr steps = engine.get("backSteps").asList()) {
    for (const Value& s : steps->items) c.backSteps.push_back({s.get("scene").toText(), s.get("flag").toText()});
  }
  if (ListPtr pieces = engine.get("skipPieces").asList()) {
    for (const Value& p : pieces->items) {
      c.skipPieces.push_back({p.get("scene").toText(), p.get("skip").toText(), p.get("base").toText()});
    }
  }
  if (ListPtr kept = engine.get("setOnComplete").asList()) {
    for (const Value& k : kept->items) c.setOnComplete.push_back(k.toText());
  }
  if (RecordPtr scenes = tables.get("scenes").asRecord()) {
    for (const auto& [label, def] : scenes->entries()) {
      SceneDef s;
      s.back = def.get("back").isText() ? def.get("back").asText() : "";
      // An absent entry has to mean true here, so it is tested apart from the conversion to
      // Boolean. A scene opts out of saving or recording by giving an explicit false.
      s.saves = def.get("saves").isUndefined() || def.get("saves").toBoolean();
      s.records = def.get("records").isUndefined() || def.get("records").toBoolean();
      if (ListPtr sets = def.get("sets").asList()) {
        for (const Value& f : sets->items) s.sets.push_back(f.toText());
      }
      if (RecordPtr hides = def.get("hides").asRecord()) {
        for (const auto& [instance, flag] : hides->entries()) s.hides.push_back({instance.str(), flag.toText()});
      }
      s.removes = consumedList(def.get("removes"));
      s.hints = sceneHints(def.get("hints"));
      c.scenes[label.str()] = s;
    }
  }
  const Value flags = tables.get("flags");
  // Booleans and counters go to separate lists because they are restored as different types. The
  // prefix completes the message, as in "'flags' table: flag family 'obj_taken' has a bad span".
  if (Status st = expandFamilies(flags.get("booleans"), c.boolKeys); !st) return fail("'flags' table: " + st.error());
  if (Status st = expandFamilies(flags.get("counters"), c.intKeys); !st) return fail("'flags' table: " + st.error());
  // These names are taken as written, with no number added, for flags that belong to no numbered
  // family.
  if (ListPtr extra = flags.get("extraBooleans").asList()) {
    for (const Value& k : extra->items) c.boolKeys.push_back(k.toText());
  }
  auto help = readHelpTable(tables.get("puzzle_help"));
  if (!help.ok()) return fail(help.error());
  c.help = std::move(help.value());
  // The flags of the help table are the level's saved flags too.
  for (const std::string& f : c.help.flags()) {
    // The search covers both the expanded families and the extra names, so a help flag that the
    // package also lists is not added a second time. This is why the merge comes after them.
    if (std::find(c.boolKeys.begin(), c.boolKeys.end(), f) == c.boolKeys.end()) c.boolKeys.push_back(f);
  }
  return c;
}

}  // namespace bc
