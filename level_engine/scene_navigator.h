// Moves between the scenes of a level by the instance name of what the player tapped: the one
// tap handler `zoomFun` of the engine clip. The names are a contract with the level layouts and
// are compared exactly, letter case included.
#pragma once

#include <string>

namespace bc {

class GameMc;
struct SceneDef;

class SceneNavigator {
 public:
  explicit SceneNavigator(GameMc& engine) : engine_(engine) {}

  void zoomFun(const std::string& name);
  // The table's part of a scene's entry: its "seen" flags set and saved, its instances hidden
  // whose flag is set (an instance missing from the frame is skipped), the items its finished
  // steps spent taken out of the inventory, its hint buttons shown or hidden by their rules.
  void entered(const SceneDef& scene);
  // The resume frame: on to the recorded scene, when it is one of the level's labels.
  void resume();

 private:
  void back();
  void closeItemView();
  // Goes to `label` when the engine has it; a name that is no label moves nothing.
  void moveTo(const std::string& label);

  GameMc& engine_;
};

}  // namespace bc
