/*
 * Fetches the shared object on frame 1; until then `commonObj` is null.
 */
#include "panels/common/common_ui_root.h"

namespace bc {

void CommonUiRoot::onSymbolApplied() {
  addFrameScript(1, [this] { commonObj = CommonCode::getInstance(); });
}

}  // namespace bc
