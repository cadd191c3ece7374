// Draws the display tree with its placeholder art: the one drawing path of the window and of
// screenshots. Shapes, captions and text fields through each object's transform and alpha; hidden
// objects and their subtrees are skipped; a glow is drawn as an outline in the glow's colour.
// Pictures are glyphs of the colour picture font, scaled into their box; without that font their
// words are drawn in the box instead. With `nameCaptions` on (a debugging aid, off by default), an
// object that can be tapped but has no look of its own shows its instance name.
#pragma once

#include <cstdint>

#include "runtime/display/display_object.h"
#include "runtime/render/canvas.h"
#include "runtime/render/font.h"
#include "runtime/render/image.h"
#include "runtime/render/picture_font.h"

namespace bc {
class Stage;
}

namespace bc::render {

struct StageRenderOptions {
  std::uint32_t background = 0xFFFFFF;  // colour under everything
  bool nameCaptions = false;            // instance names of tappable objects without art
};
inline StageRenderOptions DefaultStageRenderOptions() { return {}; }

class StageRenderer {
 public:
  StageRenderer(Font& font, PictureFont& pictures, StageRenderOptions options = DefaultStageRenderOptions())
      : font_(font), pictures_(pictures), options_(options) {}

  // A frame of the stage's size.
  Image render(const Stage& stage);
  // The same into `frame`, whose pixels are reused when it already has the stage's size.
  void render(const Stage& stage, Image& frame);
  // Draws `object` (and what is inside it) onto the canvas, its parents' transform being `parent`.
  void draw(Canvas& canvas, const DisplayObject& object, const Transform& parent, double parentAlpha);

 private:
  // A frame is drawn from the last shape whose opaque fill covers all of it (a room's wall, a
  // full-screen page): what lies under it, the background included, cannot show. Finding it is a
  // walk of the same tree that draws nothing.
  enum class Pass {
    Find,    // looking for the cover, drawing nothing
    Hidden,  // drawing what the cover hides: nothing reaches the frame until the cover's shape
    Draw,    // drawing
  };
  struct Cover {
    const DisplayObject* object = nullptr;
    const Shape* shape = nullptr;
  };
  // True when the shape, filled under the canvas's transform and alpha, sets every pixel of the frame.
  static bool coversFrame(const Canvas& canvas, const Shape& shape);

  void drawLook(Canvas& canvas, const DisplayObject& object);
  void drawPicture(Canvas& canvas, const Picture& picture);
  // True when the box, through the transform, lies wholly off the canvas.
  static bool outsideFrame(Canvas& canvas, const Transform& t, const Rect& box);
  void drawGlowOutline(Canvas& canvas, const DisplayObject& object, const Transform& parent,
                       const GlowFilter& glow, double parentAlpha);

  Font& font_;
  PictureFont& pictures_;
  StageRenderOptions options_;
  Pass pass_ = Pass::Draw;
  Cover cover_;
};

// The display tree's matrix as a canvas transform.
Transform toTransform(const Matrix& m);

}  // namespace bc::render
