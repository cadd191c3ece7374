// What a scripted fake service was asked to do, one line per call ("showBanner(smart,left,top)"),
// for tests to read.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace bc::services {

class CallLog {
 public:
  template <typename... Args>
  void add(const std::string& name, const Args&... args) {
    std::ostringstream s;
    s << std::boolalpha;
    s << name << '(';
    [[maybe_unused]] const char* sep = "";
    ((s << sep << args, sep = ","), ...);
    s << ')';
    calls_.push_back(s.str());
  }
  const std::vector<std::string>& calls() const { return calls_; }
  bool contains(const std::string& call) const { return std::find(calls_.begin(), calls_.end(), call) != calls_.end(); }
  std::size_t count(const std::string& call) const {
    return static_cast<std::size_t>(std::count(calls_.begin(), calls_.end(), call));
  }
  void clear() { calls_.clear(); }

 private:
  std::vector<std::string> calls_;
};

}  // namespace bc::services
