// Level 2's own scene scripts and handlers: its pickups (`takeFun1` .. `takeFun6`), the box that
// takes the tape (`onHit1`, `stopbox`), the hand bag (`startin1_mc`, `stopin1_mc`), the two steps
// of the gas (`in2_mca1` .. `in2_mca3`), the first room's look (frame 12's script) and the hint
// buttons each scene shows by its flags.
//
// A use is accepted while the selected-item box is shown on the item needed and the step's flag
// is not set; anything else does nothing and keeps the listener.
#pragma once

#include <cstdint>
#include <string>

#include "level_engine/level_script.h"

namespace bc {

class DisplayObject;
class MovieClip;

class Level2Script : public LevelScript {
 public:
  void sceneEntered(GameMc& engine, const std::string& label) override;

  // ---- the handlers, by the names the level's objects know them by ----
  void takeFun(GameMc& engine, int object);  // takeFun1 .. takeFun6
  void onHit1(GameMc& engine);  // the tape accepted: the box opens
  void stopbox(GameMc& engine);
  void startin1_mc(GameMc& engine);
  void stopin1_mc(GameMc& engine);
  void in2_mca1(GameMc& engine);
  void in2_mca2(GameMc& engine);
  void in2_mca3(GameMc& engine);

 private:
  void firstRoom(GameMc& engine);
  void secondRoom(GameMc& engine);
  void wireBox(GameMc& engine);
  void wireHandBag(GameMc& engine);
  void wireGas(GameMc& engine);
  // Offers the reward `name` inside `holder` (item frame, flag) unless it was taken.
  void offer(GameMc& engine, DisplayObject& holder, const std::string& name, std::int32_t frame, const std::string& flag);
};

}  // namespace bc
