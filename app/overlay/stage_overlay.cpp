/*
 * Builds each panel as one container on the stage: its look paints the dimmed backdrop, the box
 * and the caption lines, and its children are the buttons. The button listeners and the optional
 * timer share one state object, through which the first answer removes the panel and calls back.
 * The overlay keeps no list of open panels; it finds them by name among the stage's children.
 */
#include "app/overlay/stage_overlay.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "runtime/display/look.h"
#include "runtime/display/stage.h"
#include "runtime/loop/loop.h"

namespace bc::app {

namespace {

constexpr double kBoxWidth = 420;
constexpr double kBoxHeight = 220;
constexpr double kButtonWidth = 120;
constexpr double kButtonHeight = 40;
constexpr double kButtonGap = 16;
constexpr double kCaptionSize = 18;
constexpr double kLineSpacing = 1.3;
constexpr char kPanelName[] = "overlayPanel";

std::shared_ptr<const Look> backdropLook(double width, double height, double boxX, double boxY,
                                         const std::string& caption) {
  auto look = std::make_shared<Look>();
  Shape dim;
  dim.x = 0;
  dim.y = 0;
  dim.width = width;
  dim.height = height;
  dim.fill = 0x000000;
  dim.fillAlpha = 0.6;
  look->add(dim);
  Shape box;
  box.x = boxX;
  box.y = boxY;
  box.width = kBoxWidth;
  box.height = kBoxHeight;
  box.fill = 0x20304A;
  box.stroke = 0xF0F0F0;
  box.strokeWidth = 2;
  look->add(box);
  // One caption a line: the drawing of a caption knows no line breaks.
  double y = boxY + 16;
  // Each line is 18 * 1.3 = 23.4 high, so the first two start 16 and 39.4 below the top of the
  // box. An empty caption still adds one empty text.
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = caption.find('\n', start);
    Caption text;
    text.text = caption.substr(start, end == std::string::npos ? std::string::npos : end - start);
    text.format.size = kCaptionSize;
    text.box = Rect{boxX + 16, y, kBoxWidth - 32, kCaptionSize * kLineSpacing};
    text.format.color = 0xFFFFFF;
    text.format.align = TextAlign::Center;
    look->add(text);
    if (end == std::string::npos) break;
    y += kCaptionSize * kLineSpacing;
    start = end + 1;
  }
  return look;
}

std::shared_ptr<const Look> buttonLook(const std::string& label) {
  auto look = std::make_shared<Look>();
  Shape face;
  face.width = kButtonWidth;
  face.height = kButtonHeight;
  face.fill = 0x3C7DD9;
  face.stroke = 0xFFFFFF;
  look->add(face);
  Caption text;
  text.text = label;
  text.box = Rect{0, 8, kButtonWidth, kButtonHeight - 16};
  text.format.size = 16;
  text.format.color = 0xFFFFFF;
  text.format.align = TextAlign::Center;
  text.format.bold = true;
  look->add(text);
  return look;
}

// The panel's one answer: the first of a button press or the timer wins; the panel goes away.
struct PanelState {
  std::function<void(int)> onChoice;
  // Weak, because the panel's buttons hold this state through their listeners; a shared pointer
  // would close a cycle and keep the removed panel alive.
  std::weak_ptr<DisplayObject> panel;
  bool answered = false;

  void answer(int choice) {
    if (answered) return;
    // Set before the removal and the callback, so an answer arriving from inside either is
    // ignored.
    answered = true;
    if (auto p = panel.lock()) p->removeFromParent();
    if (onChoice) onChoice(choice);
  }
};

}  // namespace

void StageOverlay::show(services::OverlayPanel panel, std::function<void(int choice)> onChoice) {
  const double width = stage_.stageWidth();
  const double height = stage_.stageHeight();
  const double boxX = (width - kBoxWidth) / 2;
  const double boxY = (height - kBoxHeight) / 2;

  auto root = std::make_shared<DisplayContainer>();
  root->setName(kPanelName);
  root->setLook(backdropLook(width, height, boxX, boxY, panel.caption));
  // Nothing else owns this state: the closures of the buttons and the timer each hold a share,
  // which keeps it alive after show() returns.
  auto state = std::make_shared<PanelState>();
  state->onChoice = std::move(onChoice);
  state->panel = root;

  const std::size_t count = panel.buttons.size();
  // Three buttons take 3 * 120 + 2 * 16 = 392, within the box's 420. Zero is handled apart because
  // `count` is unsigned and count - 1 would wrap to a huge number.
  const double rowWidth = count * kButtonWidth + (count > 0 ? (count - 1) * kButtonGap : 0);
  double x = (width - rowWidth) / 2;
  for (std::size_t i = 0; i < count; ++i) {
    auto button = std::make_shared<DisplayContainer>();
    button->setName("overlayButton" + std::to_string(i));
    button->setLook(buttonLook(panel.buttons[i]));
    button->setX(x);
    button->setY(boxY + kBoxHeight - kButtonHeight - 16);
    button->setHandCursor(true);
    int choice = static_cast<int>(i);
    button->addEventListener(EventType::Click, "overlayChoice",
                             [state, choice](Event&) { state->answer(choice); });
    root->addChild(button);
    x += kButtonWidth + kButtonGap;
  }
  // The backdrop swallows taps so nothing under the panel reacts while it is up.
  root->addEventListener(EventType::Click, "overlayBackdrop", [](Event&) {});
  stage_.addChild(root);

  // With zero or less no timer is set, and only a button can answer the panel.
  if (panel.autoCloseMs > 0) {
    loop_.setTimeout(panel.autoCloseMs, [state] { state->answer(services::kOverlayTimedOut); }, root->owner());
  }
}

// An answered panel drops out of this count by itself, since answer() takes it off the stage.
std::size_t StageOverlay::openCount() const {
  const auto& children = stage_.children();
  return static_cast<std::size_t>(std::count_if(children.begin(), children.end(), [](const DisplayObjectPtr& c) {
    return c && c->name() == kPanelName;
  }));
}

}  // namespace bc::app
