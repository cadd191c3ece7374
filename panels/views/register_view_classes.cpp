/*
 * Ties each view class to the name by which it is made, in the registry the caller passes.
 */
#include "panels/views/register_view_classes.h"

#include "panels/views/game_cong.h"
#include "panels/views/game_play_ui.h"
#include "panels/views/hud_buttons.h"
#include "panels/views/pause_ui.h"
#include "panels/views/settings_panel.h"
#include "panels/views/title_buttons.h"
#include "runtime/package/class_registry.h"

namespace bc {

void registerViewClasses(ClassRegistry& classes) {
  // Symbols link by these strings, so renaming a C++ class must leave its string as it is.
  // `GameFrameButton` has no entry because it only serves as the base of `BtnLoad` and `btnNext`.
  classes.add<BtnHome>("BtnHome");
  classes.add<BtnLoad>("BtnLoad");
  classes.add<Sharepop>("Sharepop");
  classes.add<btnNext>("btnNext");
  classes.add<fGamePlayUI>("fGamePlayUI");
  classes.add<Settings_panel>("Settings_panel");
  classes.add<PauseUI>("PauseUI");
  classes.add<fgameCong>("fgameCong");
  classes.add<HudHomeButton>("HudHomeButton");
  classes.add<HudMobileHomeButton>("HudMobileHomeButton");
  classes.add<RateUsButton>("RateUsButton");
}

}  // namespace bc
