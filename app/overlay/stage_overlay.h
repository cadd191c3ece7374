// The desktop stand-ins of platform screens (the placeholder ad video, the share dialog) drawn
// over the stage: a dimmed backdrop that takes every tap, a box with the panel's text and a row of
// buttons. The panel sits on top of everything the game shows until a button or its timer ends it.
#pragma once

#include <memory>

#include "runtime/display/display_container.h"
#include "services/common/overlay.h"

namespace bc {
class Stage;
class Loop;
}  // namespace bc

namespace bc::app {

class StageOverlay final : public services::Overlay {
 public:
  // `stage` and `loop` must outlive the overlay.
  StageOverlay(Stage& stage, Loop& loop) : stage_(stage), loop_(loop) {}

  // The panel is a child of the stage named "overlayPanel", above the game's root; its buttons
  // are "overlayButton0", "overlayButton1", ... in the order given. Driver scripts reach them
  // with `tapxy`.
  void show(services::OverlayPanel panel, std::function<void(int choice)> onChoice) override;

  // Panels still open, newest last.
  std::size_t openCount() const;

 private:
  Stage& stage_;
  Loop& loop_;
};

}  // namespace bc::app
