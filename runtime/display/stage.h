// The root of the display tree: a fixed stage size stretched to the window (the aspect ratio is not
// kept), the pointer and keyboard input of the game, keyboard focus, the frame walk and the
// application's events.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/display/application.h"
#include "runtime/display/display_container.h"

namespace bc {

class TextField;

struct StageOptions {
  double width = 800;      // stage width in stage pixels
  double height = 480;     // stage height in stage pixels
  double frameRate = 30;   // frames per second of every clip (the loop reads it)
};
StageOptions DefaultStageOptions();

class Stage : public DisplayContainer {
 public:
  explicit Stage(StageOptions options = DefaultStageOptions());
  ~Stage() override;

  double stageWidth() const { return options_.width; }
  double stageHeight() const { return options_.height; }
  double frameRate() const { return options_.frameRate; }

  // The window the stage is stretched to; window and stage points convert through it.
  void setWindowSize(double width, double height);
  Point windowToStage(Point windowPoint) const;
  Point stageToWindow(Point stagePoint) const;

  // One frame of the whole tree, in the documented order: every playing clip on the stage advances
  // (building and taking away children, running scripts), then EnterFrame goes to every listening
  // object on the stage, in tree order.
  void tickFrame();
  std::uint64_t framesTicked() const { return frames_; }

  // --- pointer --------------------------------------------------------------------------------
  // The object that would take a hit at a stage point by the pointer rules; the stage itself when
  // nothing else may.
  DisplayObject* hitTarget(Point stagePoint);
  // The object that would take a tap at the centre of `object`'s box on the stage.
  DisplayObject* topmostAt(const DisplayObject& object);
  // Pointer input at stage points, through the pointer rules: Press / Release / Click / PointerMove
  // / PointerOut / PointerLeave as written in docs/runtime-display.md.
  void pointerPress(Point stagePoint);
  void pointerRelease(Point stagePoint);
  void pointerMove(Point stagePoint);
  void pointerLeave();
  Point pointer() const { return pointer_; }
  bool pointerDown() const { return down_; }
  // Whether the pointer shows a hand where it is: the object that would take a hit there, or one
  // it lies inside, has its hand cursor on.
  bool handCursorAtPointer();

  // --- keyboard -------------------------------------------------------------------------------
  TextField* focus() const;
  // Only an input field in a subtree that allows focus takes it; anything else clears the focus.
  void setFocus(TextField* field);
  // Typed text and backspace go to the focused input field.
  void textInput(std::string_view utf8);
  void keyBackspace();
  // A key released: KeyUp goes to the focused field (bubbling), or to the stage without one.
  void keyUp(std::uint32_t keyCode, std::uint32_t charCode = 0);

  Application& application() { return application_; }

 private:
  void advanceTree(DisplayContainer& c);
  void collectEnterFrame(DisplayObject& o, std::vector<std::weak_ptr<DisplayObject>>& out);
  void sendPointer(EventType type, DisplayObject* target, Point p);

  StageOptions options_;
  Application application_;
  double windowW_, windowH_;
  std::uint64_t frames_ = 0;
  std::vector<std::weak_ptr<DisplayObject>> listening_;  // EnterFrame's list, kept between frames
  Point pointer_;
  bool down_ = false;
  // An object the stage remembers between inputs without keeping it alive.
  struct Ref {
    std::weak_ptr<DisplayObject> weak;
    DisplayObject* raw = nullptr;
  };
  Ref ref(DisplayObject* o);
  DisplayObject* resolve(const Ref& r) const;
  void updateOver(DisplayObject* target, Point p);

  Ref pressed_;
  Ref over_;
  Ref focus_;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace bc
