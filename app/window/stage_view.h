// Where the stage sits in the window: stretched to fill it in both directions, without keeping
// the stage's aspect, as the game was laid out for one screen shape and shown on every other.
#pragma once

namespace bc::app {

struct StageView {
  int stageWidth = 0, stageHeight = 0;
  int windowWidth = 0, windowHeight = 0;

  // Window pixel to stage coordinates (a zero-sized window maps everything to the origin).
  void toStage(double wx, double wy, double& sx, double& sy) const {
    sx = windowWidth > 0 ? wx * stageWidth / windowWidth : 0;
    sy = windowHeight > 0 ? wy * stageHeight / windowHeight : 0;
  }
};

}  // namespace bc::app
