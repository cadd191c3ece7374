// A panel drawn over the stage by the app layer, for the desktop stand-ins of platform screens
// (the placeholder ad video, the share dialog, the leaderboard view). Services describe the panel
// and get the player's choice back; how it is drawn is the overlay's.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bc::services {

struct OverlayPanel {
  std::string caption;               // the panel's text; may hold line breaks
  std::vector<std::string> buttons;  // in order; the choice reported is the index
  int autoCloseMs = 0;               // when above 0 the panel closes by itself after this long
};

// A panel closed by its timer, not by a button.
inline constexpr int kOverlayTimedOut = -1;

class Overlay {
 public:
  virtual ~Overlay() = default;
  // Shows the panel; `onChoice` is called once, on the loop thread, with the index of the button
  // pressed or `kOverlayTimedOut`.
  virtual void show(OverlayPanel panel, std::function<void(int choice)> onChoice) = 0;
};

// An overlay for tests and headless runs: remembers what was shown and answers when told to.
class ScriptedOverlay : public Overlay {
 public:
  void show(OverlayPanel panel, std::function<void(int)> onChoice) override {
    panels_.push_back(std::move(panel));
    pending_.push_back(std::move(onChoice));
  }
  const std::vector<OverlayPanel>& panels() const { return panels_; }
  std::size_t openCount() const { return pending_.size(); }
  // Answers the oldest open panel.
  void choose(int choice) {
    if (pending_.empty()) return;
    auto fn = std::move(pending_.front());
    pending_.erase(pending_.begin());
    if (fn) fn(choice);
  }

 private:
  std::vector<OverlayPanel> panels_;
  std::vector<std::function<void(int)>> pending_;
};

}  // namespace bc::services
