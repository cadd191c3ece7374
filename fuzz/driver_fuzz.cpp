// Driver scripts (--script FILE) are outside input: any script must run its lines to an exit code,
// each command succeeding or printing an error, in bounded time: never a crash, a hang or an
// undefined conversion. The game is a small fake (a stage with a few objects, timers on virtual
// time); `shot` is left out, as it writes files.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/driver/driver.h"

namespace {

using namespace bc::app;

class Node : public DriverNode, public std::enable_shared_from_this<Node> {
 public:
  Node(std::string name, StageRect bounds) : name_(std::move(name)), bounds_(bounds) {}
  std::string name() const override { return name_; }
  std::vector<DriverNodePtr> children() const override { return {kids_.begin(), kids_.end()}; }
  DriverNodePtr parent() const override { return parent_.lock(); }
  bool sameAs(const DriverNode& o) const override { return this == &o; }
  bc::Result<std::string> prop(std::string_view n) const override {
    if (n == "visible") return std::string(visible ? "true" : "false");
    if (n == "label") return label;
    if (n == "x") return bc::numberToText(bounds_.x);
    return bc::fail(name_ + " has no " + std::string(n));
  }
  bool visibleFlag() const override { return visible; }
  bool takesPointer() const override { return true; }
  StageRect stageBounds() const override { return bounds_; }
  std::string describe() const override { return "Node label=" + label; }

  std::shared_ptr<Node> add(std::string n, StageRect b) {
    auto k = std::make_shared<Node>(std::move(n), b);
    k->parent_ = weak_from_this();
    kids_.push_back(k);
    return k;
  }
  std::shared_ptr<Node> hit(double x, double y) {
    if (!visible) return nullptr;
    for (auto it = kids_.rbegin(); it != kids_.rend(); ++it)
      if (auto h = (*it)->hit(x, y)) return h;
    bool inside = x >= bounds_.x && y >= bounds_.y && x < bounds_.x + bounds_.width && y < bounds_.y + bounds_.height;
    return inside ? shared_from_this() : nullptr;
  }

  bool visible = true;
  std::string label = "closed";

 private:
  std::string name_;
  StageRect bounds_;
  std::weak_ptr<Node> parent_;
  std::vector<std::shared_ptr<Node>> kids_;
};

class Target : public DriverTarget {
 public:
  Target() : root_(std::make_shared<Node>("stageRoot", StageRect{0, 0, 800, 480})) {
    door_ = root_->add("door", {100, 100, 50, 80});
    auto panel = root_->add("panel", {300, 0, 200, 200});
    panel->add("btnOk", {320, 20, 40, 20});
    panel->add("btnClose", {380, 20, 40, 20})->visible = false;
  }
  DriverNodePtr root() override { return root_; }
  DriverNodePtr hitTest(double x, double y) override { return root_->hit(x, y); }
  void pointer(PointerPhase, double, double) override { ++events_; }
  void key(DeviceKey) override { ++events_; }
  bool type(std::string_view) override {
    ++events_;
    return true;
  }
  void app(AppEvent) override { ++events_; }
  bc::Status permission(bool) override { return bc::fail("no permission request is pending"); }
  void network(bool) override {}
  void advance(double ms) override {
    now_ += ms;
    if (now_ > 500) door_->label = "open";
  }
  // Long frames: `until` and `drag` step a frame at a time, and a time at the top of its range
  // would otherwise make one run take a second.
  double frameMs() const override { return 250; }
  bool sync(double) override { return true; }
  bc::Result<bc::Value> field(std::string_view n) override {
    if (n == "totalCoins") return bc::Value(120);
    return bc::fail("no field " + std::string(n));
  }
  bc::Result<bc::Value> flag(std::string_view) override { return bc::fail("no level is running"); }
  std::string dataFolder() const override { return "/nonexistent/brindlecove-fuzz"; }
  std::vector<std::string> takeSounds() override { return {}; }
  const bc::render::Image& renderFrame() override { return frame_; }
  std::pair<double, double> stageSize() const override { return {800, 480}; }

 private:
  std::shared_ptr<Node> root_, door_;
  bc::render::Image frame_{2, 2};
  double now_ = 0;
  long events_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Every line goes through the script parser; those that name `shot` are left out of the run.
  std::string script;
  std::size_t start = 0;
  int number = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    auto parsed = parseScriptLine(line, ++number);
    if (!parsed || parsed->name() != "shot") script.append(line).push_back('\n');
    start = end + 1;
  }
  Target target;
  std::ostringstream out;
  std::istringstream in(script);
  // The fake never shows most values a scenario waits for: a shorter default keeps such runs cheap.
  DriverOptions options = DefaultDriverOptions();
  options.untilDefaultMs = 1000;
  Driver driver(target, out, options);
  const int code = driver.run(in);
  if (code != 0 && code != 1) {
    std::fprintf(stderr, "driver_fuzz: exit code %d\n", code);
    std::abort();
  }
  return 0;
}
