/*
 * Fills the class registry by calling the registration of each group in turn; the level scripts
 * come last and are registered without being handed the registry.
 */
#include "shell/register_game_classes.h"

#include "level_engine/register_level_classes.h"
#include "levels/register_level_scripts.h"
#include "panels/level_map/register_level_map_classes.h"
#include "panels/register_panel_classes.h"
#include "panels/views/register_view_classes.h"

namespace bc {

void registerGameClasses(ClassRegistry& classes) {
  registerPanelClasses(classes);
  registerViewClasses(classes);
  registerLevelMapClasses(classes);
  registerLevelClasses(classes);
  registerLevelScripts();
}

}  // namespace bc
