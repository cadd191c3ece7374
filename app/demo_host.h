// The built-in demo the binary shows until the game's shell exists: a room with a door, a button
// that opens it, a hidden key, a label that takes no taps, a crate covering a button, a text field
// counting frames and one counting a timer. The driver's own scenario tests run against it.
#pragma once

#include <memory>

#include "runtime/host/game_host.h"
#include "runtime/display/movie_clip.h"

namespace bc::app {

class DemoHost : public GameHost {
 public:
  Status start(Stage& stage, Loop& loop) override;
  DisplayObject* root() override { return root_.get(); }
  Result<Value> field(std::string_view name) override;
  Result<Value> flag(std::string_view name) override;
  std::vector<std::string> takeSounds() override;

 private:
  std::shared_ptr<MovieClip> root_;
  int doorOpens_ = 0;
  int ticks_ = 0;
  std::vector<std::string> sounds_;
};

}  // namespace bc::app
