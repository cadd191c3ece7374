// The hint container of a level (`HintContainer`, the engine clip's "mcHintContainer"): frame k
// shows the picture of hint k, its child `mcHint` holds the level's one hint panel. It starts
// stopped and hidden. Tutorial arrows on its pictures (children "ar1", "ar2", ...) show, each time
// a frame is shown, only while the level's tutorial flag (help table) is false.
#pragma once

#include "runtime/display/movie_clip.h"

namespace bc {

class GameMc;

class HintContainer : public MovieClip {
 protected:
  void onSymbolApplied() override;

 private:
  void frameShown();
  GameMc* engine() const;
  bool made_ = false;
};

// The engine clip a level object lives in (the nearest `GameMc` above it), or null.
GameMc* engineAbove(const DisplayObject& object);

}  // namespace bc
