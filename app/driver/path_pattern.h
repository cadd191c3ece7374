// Driver paths: dot-separated instance names from the stage, `root` first. `*` stands for one
// level of any name, `**` for any number of levels (none included): `root.*.gameMc`, `**.btnClose`.
#pragma once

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

  const std::string& text() const { return text_; }
  // True when the pattern has no wildcard: it can name one object only.
  bool exact() const { return exact_; }

 private:
  std::string text_;
  std::vector<std::string> segments_;
  bool exact_ = true;
};

// "root.a.b" from {"root", "a", "b"}.
std::string joinPath(const std::vector<std::string>& names);

}  // namespace bc::app
