/*
 * Turns one settings record into typed values, checking each field as it is read. Readers for
 * nested records share one error string, so a refusal at any depth makes the outermost ok() false,
 * and the first refusal stands. Reading goes on after a refusal with fallbacks or empty results,
 * which lets a caller read all its fields and test ok() once at the end. Paths grow on the way
 * down, so a message can name a place such as 'waits[0].frame'.
 */
#include "level_engine/families/member_row.h"

#include <cmath>
#include <limits>
#include <utility>

#include "runtime/display/movie_clip.h"

namespace bc {

int resolveFrame(const MovieClip& clip, const FrameRef& ref) {
  if (const int* n = std::get_if<int>(&ref)) return *n >= 1 && *n <= clip.totalFrames() ? *n : 0;
  return clip.frameOfLabel(std::get<std::string>(ref));
}

std::string frameText(const FrameRef& ref) {
  if (const int* n = std::get_if<int>(&ref)) return std::to_string(*n);
  return "\"" + std::get<std::string>(ref) + "\"";
}

// A public reader starts a fresh error string; nested readers use the other constructor to share
// their parent's.
RowReader::RowReader(Value row, std::string path)
    : RowReader(std::move(row), std::move(path), std::make_shared<std::string>()) {}

RowReader::RowReader(Value row, std::string path, std::shared_ptr<std::string> error)
    : row_(std::move(row)), path_(std::move(path)), error_(std::move(error)) {
  // Refused on construction, so nested readers can be tested with ok() before their fields are
  // read.
  if (!row_.isRecord() && error_->empty()) *error_ = (path_.empty() ? "the row" : path_) + " is not a record";
}

std::string RowReader::where(std::string_view key) const {
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void RowReader::refuse(std::string_view key, std::string_view why) {
  if (error_->empty()) *error_ = "'" + where(key) + "' " + std::string(why);
}

std::int32_t RowReader::integer(std::string_view key, std::int32_t fallback) {
  const Value v = row_.get(key);
  if (v.isUndefined()) return fallback;
  if (!v.isInt()) {
    refuse(key, "must be a whole number");
    return fallback;
  }
  return v.asInt();
}

std::int32_t RowReader::required(std::string_view key) {
  if (!has(key)) {
    refuse(key, "is missing");
    return 0;
  }
  const std::int32_t n = integer(key);
  // A value of the wrong type arrives here as 0, but its earlier refusal is the one kept.
  if (n < 1) refuse(key, "must be 1 or more");
  return n;
}

bool RowReader::boolean(std::string_view key, bool fallback) {
  const Value v = row_.get(key);
  if (v.isUndefined()) return fallback;
  if (!v.isBool()) {
    refuse(key, "must be true or false");
    return fallback;
  }
  return v.asBool();
}

std::string RowReader::text(std::string_view key, std::string fallback) {
  const Value v = row_.get(key);
  if (v.isUndefined()) return fallback;
  if (!v.isText()) {
    refuse(key, "must be text");
    return fallback;
  }
  return std::string(v.asText());
}

std::string RowReader::requiredText(std::string_view key) {
  std::string t = text(key);
  // Text that is present but empty is reported as missing too.
  if (t.empty()) refuse(key, "is missing");
  return t;
}

std::vector<std::string> RowReader::texts(std::string_view key) {
  std::vector<std::string> out;
  const Value v = row_.get(key);
  if (v.isUndefined()) return out;
  // A bare string counts as a list of one, so "mcHint_08" reads like ["mcHint_08"].
  if (v.isText()) return {std::string(v.asText())};
  ListPtr list = v.asList();
  if (!list) {
    refuse(key, "must be a list of names");
    return out;
  }
  for (const Value& item : list->items) {
    if (!item.isText() || item.asText().empty()) {
      refuse(key, "must be a list of names");
      // One bad entry drops the whole list, including the names already read.
      return {};
    }
    out.emplace_back(item.asText());
  }
  return out;
}

std::vector<std::int32_t> RowReader::integers(std::string_view key) {
  std::vector<std::int32_t> out;
  const Value v = row_.get(key);
  if (v.isUndefined()) return out;
  ListPtr list = v.asList();
  if (!list) {
    refuse(key, "must be a list of whole numbers");
    return out;
  }
  for (const Value& item : list->items) {
    if (!item.isInt()) {
      refuse(key, "must be a list of whole numbers");
      return {};
    }
    out.push_back(item.asInt());
  }
  return out;
}

FrameRef RowReader::frame(std::string_view key, FrameRef fallback) {
  const Value v = row_.get(key);
  if (v.isUndefined()) return fallback;
  if (v.isInt()) return v.asInt();
  // Neither numbers nor labels are checked against a clip here; that is left to resolveFrame.
  if (v.isText() && !v.asText().empty()) return std::string(v.asText());
  refuse(key, "must be a frame number or a label");
  return fallback;
}

Condition RowReader::condition(std::string_view key) {
  Condition out;
  for (const std::string& name : texts(key)) {
    const bool negated = name.front() == '!';
    if (negated && name.size() == 1) {
      refuse(key, "names an empty flag");
      return {};
    }
    // "!obj_taken1" becomes the flag "obj_taken1" with wanted false; a lone "!" was refused above.
    out.push_back({negated ? name.substr(1) : name, !negated});
  }
  return out;
}

ItemOffer RowReader::offer(std::string_view key) {
  ItemOffer o;
  // An absent offer is legal and comes back not present; only an offer that is there must be
  // complete.
  if (!key.empty() && !has(key)) return o;
  // With an empty key the copy of this reader still points at the same error string, so its
  // refusals reach the caller.
  RowReader at = key.empty() ? *this : RowReader(row_.get(key), where(key), error_);
  if (!at.ok()) return o;
  o.child = at.requiredText("child");
  o.item = at.required("item");
  o.flag = at.requiredText("flag");
  // The key's presence decides, not its content: an empty list still makes a display-only offer,
  // one that shows until the item is taken.
  if (at.has("shownWhile")) o.shownWhile = at.condition("shownWhile");
  return o;
}

FollowUp RowReader::followUp(std::string_view key) {
  FollowUp f;
  if (!has(key)) return f;
  RowReader at(row_.get(key), where(key), error_);
  if (!at.ok()) return f;
  f.exit = at.boolean("exit");
  f.go = at.text("goto");
  // The default depends on `exit`, so that must be read first: an exit may run from any scene, a
  // move only from the member's own, unless the row says otherwise.
  f.onScene = at.boolean("onScene", !f.exit);
  f.when = at.condition("when");
  f.delayMs = at.integer("delayMs");
  f.once = at.text("once");
  if (f.delayMs < 0) at.refuse("delayMs", "must be 0 or more");
  if (!f.present()) at.refuse("goto", "is missing (or \"exit\": true)");
  return f;
}

std::map<int, FrameActs> RowReader::frameActs(std::string_view key) {
  std::map<int, FrameActs> out;
  if (!has(key)) return out;
  RecordPtr frames = row_.get(key).asRecord();
  if (!frames) {
    refuse(key, "must map frame numbers to acts");
    return out;
  }
  for (const auto& [name, acts] : frames->entries()) {
    // The range is checked before the conversion: a key that is no number (NaN) or beyond int
    // would make it undefined.
    const double n = textToNumber(name);
    // Written as a negated range so that NaN, which fails every comparison, is refused. A key of 0
    // fails the range and 2.5 the floor test.
    if (!(n >= 1 && n <= std::numeric_limits<int>::max()) || n != std::floor(n)) {
      refuse(key, "has a key that is no frame number: '" + name + "'");
      return {};
    }
    const int frameNo = static_cast<int>(n);
    RowReader at(acts, where(key) + "." + name, error_);
    // Keys that convert to the same number share one entry: the later one overwrites its fields,
    // while its shows are appended.
    FrameActs& a = out[frameNo];
    a.inputOff = at.boolean("inputOff");
    a.inputOn = at.boolean("inputOn");
    a.hints = at.texts("hint");
    a.remove = at.integers("remove");
    a.set = at.texts("set");
    a.go = at.text("goto");
    a.exit = at.boolean("exit");
    if (at.has("show")) {
      RecordPtr shows = acts.get("show").asRecord();
      if (!shows) {
        at.refuse("show", "must map engine children to conditions");
        return {};
      }
      // The show record is treated as a row of its own, with each child name as the key of a
      // condition, so a refusal names the child.
      RowReader cond(acts.get("show"), where(key) + "." + name + ".show", error_);
      for (const auto& entry : shows->entries()) a.shows.emplace_back(entry.first, cond.condition(entry.first));
    }
  }
  return out;
}

std::vector<RowReader> RowReader::records(std::string_view key) {
  std::vector<RowReader> out;
  const Value v = row_.get(key);
  if (v.isUndefined()) return out;
  ListPtr list = v.asList();
  if (!list) {
    refuse(key, "must be a list of records");
    return out;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    // An element that is no record still gets a reader, whose construction records the refusal
    // with its index, as in 'stages[2]'.
    out.push_back(RowReader(list->at(i), where(key) + "[" + std::to_string(i) + "]", error_));
  }
  return out;
}

}  // namespace bc
