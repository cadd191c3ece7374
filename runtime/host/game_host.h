// What a run of the binary shows: the seam between the front ends (window, headless driver) and
// what they run (the game's shell, or the driver's demo room). It lives with the runtime so that the
// game implements it without depending on the front ends above it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/display_object.h"
#include "runtime/result.h"
#include "runtime/value.h"

namespace bc {
class Stage;
class Loop;

class GameHost {
 public:
  virtual ~GameHost() = default;

  // Builds what the run shows on the stage and registers its classes, frame hooks and timers.
  virtual Status start(Stage& stage, Loop& loop) = 0;
  // What `root` names in a driver path: the shell's outer clip once it exists.
  virtual DisplayObject* root() = 0;
  // A field of the shell, and a field of the running level's state record, by name.
  virtual Result<Value> field(std::string_view name) = 0;
  virtual Result<Value> flag(std::string_view name) = 0;
  // The answer to a pending storage-permission request; an error when none is pending.
  virtual Status permission(bool granted) {
    (void)granted;
    return fail("no storage-permission request is pending");
  }
  // Reachability as the device services report it.
  virtual void network(bool up) { (void)up; }
  // Saves started but not yet on disk (a save file's move still running): the run waits for them
  // before it ends.
  virtual bool writesPending() const { return false; }
  // The sound log since the last call.
  virtual std::vector<std::string> takeSounds() { return {}; }
};

namespace app {
using GameHost = bc::GameHost;
}  // namespace app

}  // namespace bc
