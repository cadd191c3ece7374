#include "panels/shell_access.h"

#include "panels/common/common_code.h"
#include "runtime/display/display_container.h"
#include "runtime/display/display_object.h"

namespace bc {

ShellAccess* shellOf(const DisplayObject& object) {
  for (const DisplayObject* at = &object; at != nullptr; at = at->parent()) {
    // The shell's interface sits beside the display classes, so only a cross-cast finds it.
    if (auto* shell = dynamic_cast<ShellAccess*>(const_cast<DisplayObject*>(at))) return shell;
  }
  return CommonCode::getInstance()->rootAccess;
}

}  // namespace bc
