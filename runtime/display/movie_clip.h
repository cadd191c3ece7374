// A timeline clip: numbered frames from 1, labels, a script per frame, and children that exist only
// on the frames whose span places them. The exact order of building, scripts and events within one
// frame and within one goto is written down in docs/runtime-display.md.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/display_container.h"
#include "runtime/display/symbol.h"

namespace bc {

using FrameScript = std::function<void()>;

class MovieClip : public DisplayContainer {
 public:
  // A clip of one frame with no symbol; `applySymbol` gives it a timeline.
  MovieClip();
  ~MovieClip() override;

  MovieClip* asMovieClip() override { return this; }
  const MovieClip* asMovieClip() const override { return this; }

  // Gives the clip the frames, labels, looks and frame-1 children of a symbol (once, right after
  // construction; `instantiateSymbol` does it). Scripts added before are kept.
  void applySymbol(std::shared_ptr<const SymbolDef> def);
  const std::shared_ptr<const SymbolDef>& symbol() const { return symbol_; }

  // --- playhead -------------------------------------------------------------------------------
  void play() {
    playing_ = true;
    noteActive();
  }
  void stop() {
    playing_ = false;
    noteActive();
  }
  bool isPlaying() const { return playing_; }
  // Frame 0 (or less) shows frame 1; a frame past the end shows the last one. A goto to the frame
  // already shown changes nothing and runs no script. An unknown label (or "") changes nothing.
  void gotoAndPlay(int frame);
  void gotoAndPlay(std::string_view label);
  void gotoAndStop(int frame);
  void gotoAndStop(std::string_view label);
  // One frame on / back and stop; nothing at the last / first frame.
  void nextFrame();
  void prevFrame();

  int currentFrame() const { return current_; }
  int totalFrames() const { return totalFrames_; }
  // The label of the current frame, or of the nearest labelled frame before it; "" if none.
  const std::string& currentLabel() const;
  // The label on the current frame itself, or "".
  const std::string& currentFrameLabel() const;
  // Every (label, frame) pair in frame order.
  const std::vector<FrameLabel>& labels() const;
  // The frame of a label, or 0 when the clip has no such label.
  int frameOfLabel(std::string_view label) const;

  // --- scripts --------------------------------------------------------------------------------
  // Sets (or with an empty function removes) the script of a frame: the class binds its own, and
  // game code may attach one to a frame of an instance at run time. It replaces any script the
  // frame had. A frame outside 1..totalFrames is refused (logged) once the clip has its symbol.
  void addFrameScript(int frame, FrameScript script);
  void addFrameScript(std::string_view label, FrameScript script);

  // Runs the clip's first frame if it has not run yet: the frame-1 scripts of its children, then
  // its own. Adding the clip to a container does this; a package loader calls it on a root that is
  // not added anywhere yet.
  void runFirstFrame();
  bool firstFrameRun() const { return !firstFramePending_; }

  // Advances one frame if playing (past the last frame it goes on at frame 1); called by the frame
  // walk of the stage once per frame.
  void advance();

  // Tick counter of the frame walk: clips made during a tick do not advance in that same tick.
  static std::uint64_t currentTick();
  static void beginTick();

 protected:
  // Called once after the symbol was applied, when the frame-1 children exist: the place where a
  // linked class reaches its children and binds its frame scripts.
  virtual void onSymbolApplied() {}
  void childAdded(DisplayObject& child) override;
  void childRemoved(DisplayObject& child) override;

 private:
  void gotoFrame(int frame, bool playAfter);
  void enterFrame(int frame);
  // Brings the timeline children in line with `frame`; returns the clips made.
  std::vector<std::shared_ptr<MovieClip>> syncChildren(int frame);
  void runFrameActions(int frame);
  // Keeps the active-clip counts up to date after the playhead's state changed.
  void noteActive();

  std::shared_ptr<const SymbolDef> symbol_;
  int current_ = 1;
  int totalFrames_ = 1;
  bool playing_ = true;
  bool firstFramePending_ = true;
  bool countedActive_ = false;  // what the active-clip counts hold for this clip
  bool building_ = false;      // while the timeline adds children (their first frames wait)
  std::uint64_t entryCount_ = 0;  // goes up on every frame entry; scripts may move the clip
  std::vector<FrameScript> scripts_;  // index frame - 1
  // The instance of each placement while it is on the timeline (index of the symbol's children).
  std::vector<std::weak_ptr<DisplayObject>> placed_;
  std::vector<bool> placedGone_;  // removed by code during its span: not rebuilt until re-entry
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace bc
