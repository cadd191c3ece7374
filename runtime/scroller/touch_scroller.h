// A touch scroller for content shown through a mask: the content follows a drag along one axis
// once the pointer has left the hold area, and after the release glides on with the speed of the
// last movement and settles within its bounds.
//
// The content is any display object; the scroller only moves its x or y. The content's size along
// the axis is read through a function at each use, so content that grows or shrinks keeps its
// bounds right. The end where the content stands when it is given to the scroller is its start
// (top or left); it can move from there back by (content size - visible size), never further.
// Whether the current touch moved the content (`moved`, `isMovedV`, `isMovedH`) stays readable
// after the release, until the next press, so a tap that ends a drag can be ignored.
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "runtime/display/display_object.h"
#include "runtime/lifetime.h"
#include "runtime/loop/loop.h"
#include "runtime/scroller/scroller_settings.h"

namespace bc {

class TouchScroller {
 public:
  explicit TouchScroller(Loop& loop, ScrollerSettings settings = DefaultScrollerSettings());
  TouchScroller(const TouchScroller&) = delete;
  TouchScroller& operator=(const TouchScroller&) = delete;

  const ScrollerSettings& settings() const { return settings_; }
  void setSettings(const ScrollerSettings& settings);
  void setBounds(double width, double height);

  // Gives the scroller its content (replacing any earlier one, whose drag or glide ends) and puts
  // it at the start position of the settings. `contentSize` is the content's extent along the axis.
  void setContent(const DisplayObjectPtr& content, std::function<double()> contentSize);

  // A touch at stage points. A press starts a drag (and catches a glide); moves continue it; the
  // release lets the content glide. Presses without content and moves or releases without a
  // press are ignored.
  void press(double stageX, double stageY);
  void move(double stageX, double stageY);
  void release();

  bool dragging() const { return dragging_; }
  bool gliding() const { return glideHook_.valid(); }
  // True once the current (or, after its release, the last) touch has moved the content.
  bool moved() const { return moved_; }
  bool isMovedV() const { return moved_ && settings_.axis == ScrollAxis::Vertical; }
  bool isMovedH() const { return moved_ && settings_.axis == ScrollAxis::Horizontal; }

  // Stops a glide where the content is.
  void stop();

  // The positions (x or y of the content) between which it rests.
  double startPosition() const { return origin_; }
  double endPosition() const;

 private:
  struct Sample {
    double timeMs;
    double pointer;  // along the axis
  };
  double along(double stageX, double stageY) const;
  double viewportSize() const;
  double position() const;
  void setPosition(double pos);
  double clampToRange(double pos) const;
  void glideTo(double target);
  void glideStep();
  bool contentAlive() const;

  Loop& loop_;
  ScrollerSettings settings_;
  std::weak_ptr<DisplayObject> content_;
  Owner contentOwner_;
  std::function<double()> contentSize_;
  double origin_ = 0;

  bool dragging_ = false;
  bool holdPassed_ = false;
  bool moved_ = false;
  double pressAt_ = 0;     // pointer position along the axis at the press
  double pressPos_ = 0;    // content position at the press
  std::deque<Sample> samples_;

  FrameHookId glideHook_;
  double glideFrom_ = 0, glideTo_ = 0, glideStart_ = 0, glideMs_ = 0;

  Lifetime lifetime_;  // the glide's frame hook ends with the scroller
};

}  // namespace bc
