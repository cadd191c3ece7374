// The root clip of every level package (`LevelRoot`): holds the engine clip `gameMc` and binds
// the level to the shell that attaches it.
#pragma once

#include <cstdint>
#include <memory>

#include "runtime/display/movie_clip.h"
#include "runtime/value.h"

namespace bc {

class CommonCode;
class GameMc;
class LevelHost;

class LevelRoot : public MovieClip {
 public:
  GameMc* gameMc = nullptr;                // the engine clip placed on the root
  std::shared_ptr<CommonCode> objCommon;   // the shared object; the shell sets it before the attach
  LevelHost* parentContainer = nullptr;    // the shell; null until the attach
  RecordPtr obj;                           // the attach's state argument, kept and never read
  RecordPtr bbj = makeRecord();            // the shell's "Game" + n once attached
  std::int32_t WalkThrough_url_no = 0;     // the level number the shell attached the package as

  // The shell's one entry into a level: `shell` and the level number it is attached as.
  void getAccess(LevelHost* shell, RecordPtr stateObject, std::int32_t levelNo);

 protected:
  void onSymbolApplied() override;
};

}  // namespace bc
