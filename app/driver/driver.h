// The headless driver: reads commands one per line and drives the game through a DriverTarget.
// The command language is documented in the README ("The headless driver"); it is a stable
// interface that scenario tests are written in.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/driver/driver_target.h"
#include "app/driver/path_pattern.h"
#include "app/driver/script_line.h"
#include "runtime/render/png_encoder.h"
#include "runtime/result.h"

namespace bc::app {

struct DriverOptions {
  double untilDefaultMs = 10000;  // `until` gives up after this much virtual time
  double dragDefaultMs = 200;     // `drag` moves over this long
  double syncTimeoutMs = 10000;   // `sync` waits at most this long in real time
};

inline DriverOptions DefaultDriverOptions() { return {}; }

class Driver {
 public:
  Driver(DriverTarget& target, std::ostream& out, DriverOptions options = DefaultDriverOptions());

  // Runs every command of the stream until its end or `quit`. Returns the exit code: 0 when
  // every command succeeded, 1 when any failed.
  int run(std::istream& in);
  // Runs one line (blank lines and comments do nothing); false when it failed. `quit` sets done().
  bool runLine(std::string_view line, int number);
  bool done() const { return quit_; }
  int failures() const { return failures_; }

  // The one object a path names: missing, or several visible matches, is an error.
  Result<DriverNodePtr> resolve(std::string_view path);

  struct Command {
    const char* name;
    int minArgs;
    int maxArgs;  // -1: the rest of the line is a value
    const char* usage;
    Status (Driver::*handler)(const ScriptLine&);
  };
  static const std::vector<Command>& commands();

 private:
  Status cmdTap(const ScriptLine& l);
  Status cmdPress(const ScriptLine& l);
  Status cmdRelease(const ScriptLine& l);
  Status cmdDrag(const ScriptLine& l);
  Status cmdTapXY(const ScriptLine& l);
  Status cmdTapIf(const ScriptLine& l);
  Status cmdKey(const ScriptLine& l);
  Status cmdType(const ScriptLine& l);
  Status cmdApp(const ScriptLine& l);
  Status cmdPermission(const ScriptLine& l);
  Status cmdNetwork(const ScriptLine& l);
  Status cmdWait(const ScriptLine& l);
  Status cmdSync(const ScriptLine& l);
  Status cmdUntil(const ScriptLine& l);
  Status cmdGet(const ScriptLine& l);
  Status cmdExpect(const ScriptLine& l);
  Status cmdDump(const ScriptLine& l);
  Status cmdField(const ScriptLine& l);
  Status cmdFlag(const ScriptLine& l);
  Status cmdRecord(const ScriptLine& l);
  Status cmdSounds(const ScriptLine& l);
  Status cmdShot(const ScriptLine& l);
  Status cmdQuit(const ScriptLine& l);

  // The stage point a tap on the object would use, after checking that the object is shown and
  // takes the pointer there.
  Result<std::pair<double, double>> tapPoint(const std::string& path);
  void print(const std::string& line);

  DriverTarget& target_;
  std::ostream& out_;
  DriverOptions options_;
  int failures_ = 0;
  bool quit_ = false;
  render::PngEncoder png_;  // shots one after another reuse its buffers
};

// Equality of the driver's values: numbers by value ("10" equals "10.0"), anything else as text.
bool driverValuesEqual(std::string_view actual, std::string_view expected);
// How `get`, `field` and `flag` print a value: text as it is, records and lists readable.
std::string driverValueText(const Value& v);

}  // namespace bc::app
