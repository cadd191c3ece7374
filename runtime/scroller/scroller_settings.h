// Settings of a touch scroller. Each one's default is given where it is declared.
#pragma once

#include "runtime/tween/easing.h"

namespace bc {

enum class ScrollAxis { Vertical, Horizontal };

struct ScrollerSettings {
  ScrollAxis axis = ScrollAxis::Vertical;  // the content moves along this axis only
  Ease ease = Ease::ExpoOut;               // curve of the glide after a release
  double durationSeconds = 0.8;            // length of the glide after a release
  double holdAreaPx = 10;                  // how far the pointer travels before the content follows
  bool stickTouch = false;                 // true: the content stops at its ends while dragged;
                                           // false: it can be pulled past them and glides back
  double startPercentH = 0;                // where a horizontal scroller puts new content: 0 the
                                           // left end, 100 the right end
  double startPercentV = 0;                // likewise for a vertical one: 0 the top
  double boundsWidth = 800;                // the visible (masked) area, in pixels
  double boundsHeight = 500;
};

ScrollerSettings DefaultScrollerSettings();

}  // namespace bc
