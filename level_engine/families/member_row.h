// Reading a family member's settings row: the "members" table of a level package holds one row per
// member symbol, keyed by the symbol's name, so one class serves every member of its family. The
// reader keeps the first field it refuses, with its path, so a broken row is logged with its cause
// and its member stays inert instead of acting on half its settings.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/value.h"

namespace bc {

class MovieClip;

// One flag test of a condition: "i_hit2" wants the flag set, "!obj_taken1" wants it clear.
struct FlagTest {
  std::string flag;
  bool wanted = true;
};
// All of its tests must hold; an empty condition always holds.
using Condition = std::vector<FlagTest>;

// An item a member offers: its picture child `obj<K>`, the inventory frame K and the flag that
// marks it taken. A display-only offer shows the child while `shownWhile` holds and never lets
// the player take it there.
struct ItemOffer {
  std::string child;
  std::int32_t item = 0;
  std::string flag;
  std::optional<Condition> shownWhile;
  bool present() const { return !child.empty(); }
};

// A frame by number or by label.
using FrameRef = std::variant<int, std::string>;
// The frame number of `ref` on `clip`; 0 for an unknown label or a number outside the clip.
int resolveFrame(const MovieClip& clip, const FrameRef& ref);
std::string frameText(const FrameRef& ref);

// What a member does on entering one frame of its timeline besides its family's own script:
// the variants some levels need (items removed or a hint hidden as an animation starts, a flag
// set part-way, a move to another scene).
struct FrameActs {
  bool inputOff = false;
  bool inputOn = false;
  std::vector<std::string> hints;   // hint buttons hidden while the member's scene is shown
  std::vector<std::int32_t> remove; // item frames taken out of the inventory
  std::vector<std::string> set;     // flags set and saved
  std::string go;                   // scene the engine moves to
  bool exit = false;                // the level ends (the engine's `removel()`, then "cong")
  // Engine-clip children shown while their condition holds and hidden otherwise, while the
  // member's scene is shown ("show": {"lock2": ["i_hit26"]}).
  std::vector<std::pair<std::string, Condition>> shows;
};

// A leave or a move once an end state is reached: `exit` ends the level (the engine drops its
// listeners and shows the completion frame); `go` moves to that scene. Either only while `when`
// holds and, with `onScene`, only while the engine still shows the member's own scene. With
// `delayMs` it happens that much later, if the member is still shown; with `once` only while that
// flag is clear, which it then sets, so a later showing of the end state stays put.
struct FollowUp {
  std::string go;
  bool exit = false;
  bool onScene = true;
  Condition when;
  int delayMs = 0;
  std::string once;
  bool present() const { return exit || !go.empty(); }
};

class RowReader {
 public:
  explicit RowReader(Value row, std::string path = "");

  bool ok() const { return error_->empty(); }
  const std::string& error() const { return *error_; }
  bool has(std::string_view key) const { return !row_.get(key).isUndefined(); }
  // A missing optional key gives the fallback; a present one of the wrong type is refused.
  std::int32_t integer(std::string_view key, std::int32_t fallback = 0);
  std::int32_t required(std::string_view key);  // a positive integer that must be there
  bool boolean(std::string_view key, bool fallback = false);
  std::string text(std::string_view key, std::string fallback = "");
  std::string requiredText(std::string_view key);
  std::vector<std::string> texts(std::string_view key);
  std::vector<std::int32_t> integers(std::string_view key);
  FrameRef frame(std::string_view key, FrameRef fallback);
  Condition condition(std::string_view key);
  // An offer in the record under `key`; with an empty key, the offer's fields are the row's own.
  ItemOffer offer(std::string_view key);
  FollowUp followUp(std::string_view key);
  // "frameActs": {"<frame>": {"inputOff": true, "hint": "mcHint_08", "remove": [4, 16], ...}}
  std::map<int, FrameActs> frameActs(std::string_view key);
  // The records of a list, each with a reader of its own sharing this row's error.
  std::vector<RowReader> records(std::string_view key);
  void refuse(std::string_view key, std::string_view why);

 private:
  RowReader(Value row, std::string path, std::shared_ptr<std::string> error);
  std::string where(std::string_view key) const;
  Value row_;
  std::string path_;
  std::shared_ptr<std::string> error_;
};

}  // namespace bc
