// Draws the display tree with its placeholder art: the one drawing path of the window and of
// screenshots. Shapes, captions and text fields through each object's transform and alpha; hidden
// objects and their subtrees are skipped; a glow is drawn as an outline in the glow's colour.
// An object that can be tapped (it listens for the pointer) but has no look of its own shows its
// instance name as a small caption, so a player can see where to tap.
#pragma once

#include <cstdint>

#include "runtime/display/display_object.h"
#include "runtime/render/canvas.h"
#include "runtime/render/font.h"
#include "runtime/render/image.h"

namespace bc {
class Stage;
}

namespace bc::render {

struct StageRenderOptions {
  std::uint32_t background = 0xFFFFFF;  // colour under everything
  bool nameCaptions = true;             // instance names of tappable objects without art
};
inline StageRenderOptions DefaultStageRenderOptions() { return {}; }

class StageRenderer {
 public:
  explicit StageRenderer(Font& font, StageRenderOptions options = DefaultStageRenderOptions())
      : font_(font), options_(options) {}

  // A frame of the stage's size.
  Image render(const Stage& stage);
  // Draws `object` (and what is inside it) onto the canvas, its parents' transform being `parent`.
  void draw(Canvas& canvas, const DisplayObject& object, const Transform& parent, double parentAlpha);

 private:
  void drawLook(Canvas& canvas, const DisplayObject& object);
  void drawGlowOutline(Canvas& canvas, const DisplayObject& object, const Transform& parent,
                       const GlowFilter& glow, double parentAlpha);

  Font& font_;
  StageRenderOptions options_;
};

// The display tree's matrix as a canvas transform.
Transform toTransform(const Matrix& m);

}  // namespace bc::render
