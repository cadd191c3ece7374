// The vertical drag scrolling of the economy's lists (the earn panel's pack strips, the
// achievements list): a touch scroller with exponential ease-out over 0.8 s, no stick-to-touch,
// starting at the top, and the listeners that feed it a drag of its content.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/display_object.h"
#include "runtime/lifetime.h"
#include "runtime/loop/loop.h"
#include "runtime/scroller/touch_scroller.h"

namespace bc {

std::unique_ptr<TouchScroller> makeVerticalScroller(Loop& loop, double width, double height, double holdAreaPx);

// Points `scroller` at `content` and feeds it the drags that start on the content: the press on
// the content, the moves and the release on the stage (listeners under `key`, alive while
// `alive` is). False, logged by the caller, when the content is off the stage.
bool followDrags(TouchScroller& scroller, const DisplayObjectPtr& content, const std::string& key, const Owner& alive);

}  // namespace bc
