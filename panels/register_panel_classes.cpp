/*
 * Binds each concrete panel class to the name by which package symbols refer to it. The strings
 * are the link to the package data, so renaming a C++ class must leave its string alone.
 * SlidingPopup and SteppedAnimation are absent because they are abstract and cannot be created.
 */
#include "panels/register_panel_classes.h"

#include "panels/common/common_code.h"
#include "panels/common/common_ui_root.h"
#include "panels/popups/mission_mc.h"
#include "panels/popups/rate_us.h"
#include "panels/popups/skip_puzzle_container.h"
#include "panels/popups/tre_get_mc.h"
#include "panels/profile/profile_panel.h"
#include "panels/promo/stepped_animation.h"
#include "panels/story/story_page.h"
#include "runtime/package/class_registry.h"

namespace bc {

void registerPanelClasses(ClassRegistry& classes) {
  classes.add<CommonUiRoot>("CommonUiRoot");
  classes.add<Mission_mc>("Mission_mc");
  classes.add<Rate_us>("Rate_us");
  classes.add<TreGet_mc>("TreGet_mc");
  classes.add<mcSkipPuzzleContainer_mc>("mcSkipPuzzleContainer_mc");
  classes.add<FirstRunIntro>("FirstRunIntro");
  classes.add<MapPromotion>("MapPromotion");
  classes.add<ProfilePanel>("ProfilePanel");
  classes.add<ProfileFrameGallery>("ProfileFrameGallery");
  classes.add<StoryPage>("StoryPage");
}

}  // namespace bc
