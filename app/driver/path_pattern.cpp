#include "app/driver/path_pattern.h"

namespace bc::app {

namespace {

// Matches segments[si..] against names[ni..]. `prefixOnly`: names may run out before the
// pattern does (the names are a prefix of some path that could match).
bool matchFrom(const std::vector<std::string>& segs, std::size_t si, const std::vector<std::string>& names,
               std::size_t ni, bool prefixOnly) {
  while (si < segs.size()) {
    if (ni == names.size()) {
      if (prefixOnly) return true;
      for (std::size_t k = si; k < segs.size(); ++k)
        if (segs[k] != "**") return false;
      return true;
    }
    if (segs[si] == "**") {
      // Zero levels, or swallow one name and try again.
      if (matchFrom(segs, si + 1, names, ni, prefixOnly)) return true;
      return matchFrom(segs, si, names, ni + 1, prefixOnly);
    }
    if (segs[si] != "*" && segs[si] != names[ni]) return false;
    ++si;
    ++ni;
  }
  return ni == names.size();
}

}  // namespace

Result<PathPattern> PathPattern::parse(std::string_view text) {
  if (text.empty()) return fail("empty path");
  PathPattern p;
  p.text_ = std::string(text);
  std::size_t start = 0;
  while (true) {
    std::size_t dot = text.find('.', start);
    std::string_view seg = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (seg.empty()) return fail("bad path \"" + p.text_ + "\": empty name");
    if (seg == "*" || seg == "**") p.exact_ = false;
    if (p.segments_.size() < 64) {
      if (seg == "*") p.anyName_ |= Progress{1} << p.segments_.size();
      if (seg == "**") p.anyLevels_ |= Progress{1} << p.segments_.size();
    }
    p.segments_.emplace_back(seg);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return p;
}

bool PathPattern::matches(const std::vector<std::string>& names) const {
  return matchFrom(segments_, 0, names, 0, false);
}

bool PathPattern::mayMatchBelow(const std::vector<std::string>& names) const {
  return matchFrom(segments_, 0, names, 0, true);
}

PathPattern::Progress PathPattern::closure(Progress at) const {
  // `**` may stand for no level: from a position before it, the one after it is reached too.
  for (std::size_t i = 0; i < segments_.size(); ++i)
    if ((at >> i & 1) && (anyLevels_ >> i & 1)) at |= Progress{1} << (i + 1);
  return at;
}

PathPattern::Progress PathPattern::step(Progress at, std::string_view name) const {
  Progress next = 0;
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    if (!(at >> i & 1)) continue;
    if (anyLevels_ >> i & 1)
      next |= Progress{1} << i;  // `**` swallows the name and stays
    else if ((anyName_ >> i & 1) || segments_[i] == name)
      next |= Progress{1} << (i + 1);
  }
  return closure(next);
}

std::string joinPath(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) {
    if (!out.empty()) out += '.';
    out += n;
  }
  return out;
}

}  // namespace bc::app
