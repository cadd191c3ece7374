// Driver paths: dot-separated instance names from the stage, `root` first. `*` stands for one
// level of any name, `**` for any number of levels (none included): `root.*.gameMc`, `**.btnClose`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/result.h"

namespace bc::app {

class PathPattern {
 public:
  // An empty path or an empty name between dots is an error.
  static Result<PathPattern> parse(std::string_view text);

  // `names` is an object's path: "root" followed by the instance names down to it.
  bool matches(const std::vector<std::string>& names) const;
  // True when some object below `names` could still match (the walk descends only there).
  bool mayMatchBelow(const std::vector<std::string>& names) const;

  // Matching one name at a time on a walk down the tree: a set of pattern positions the names so
  // far reach, so that `**` is matched once per object, not again from the top at each. Only for
  // patterns of fewer than 64 names (`stepwise()`); longer ones use matches().
  using Progress = std::uint64_t;
  bool stepwise() const { return segments_.size() < 64; }
  // Where a walk stands before its first name ("root").
  Progress start() const { return closure(1); }
  // Where it stands after one more name; 0 when nothing at or below that name can match.
  Progress step(Progress at, std::string_view name) const;
  // The names so far are a match.
  bool complete(Progress at) const { return (at >> segments_.size()) & 1; }
  // Some name below could still match.
  bool goesOn(Progress at) const { return (at & ((Progress{1} << segments_.size()) - 1)) != 0; }

  const std::string& text() const { return text_; }
  // True when the pattern has no wildcard: it can name one object only.
  bool exact() const { return exact_; }

 private:
  Progress closure(Progress at) const;

  std::string text_;
  std::vector<std::string> segments_;
  bool exact_ = true;
  Progress anyName_ = 0;    // positions holding `*`
  Progress anyLevels_ = 0;  // positions holding `**`
};

// "root.a.b" from {"root", "a", "b"}.
std::string joinPath(const std::vector<std::string>& names);

}  // namespace bc::app
