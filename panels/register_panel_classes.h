// The panel classes that the common UI package's symbols link to, registered by name before the
// packages load.
//
// What the outer clip does with them:
// - Registers them (`registerPanelClasses`) in the registry its class domain uses, before it
//   loads "Lumo_CommonUi".
// - Takes the shared object from the loaded root: `dynamic_cast<CommonUiRoot&>(*root).commonObj`.
// - Is itself a `ShellAccess` (panels/shell_access.h), so the popups it makes find it above them.
// - Keeps each sliding popup (`Mission_mc`, `Rate_us`) in a holder placed 584 above the stage's
//   top, makes it invisible when made, and shows a message or prompt with `showOnFrame`; the
//   prompt's frame-4 buttons `yes_btn3` and `NotReally3` are its own to wire, and `hide` puts the
//   prompt away.
// - Shows an awarded chest with `TreGet_mc::showChest`.
#pragma once

namespace bc {

class ClassRegistry;

void registerPanelClasses(ClassRegistry& classes);

}  // namespace bc
