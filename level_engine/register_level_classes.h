// The level engine classes that every level package's symbols link to ("LevelRoot" for the
// package root, "GameMc" for the engine clip), registered by name before a level package loads.
//
// What the outer clip does with a loaded level package (its level host):
// - implements `LevelHost` (level_host.h) and answers `levelTables()` with the tables of the
//   package it loaded;
// - sets the root's `objCommon` (and the shared object's `isMobilePlatform` true, `rootAccess`),
//   adds the root to its level holder and calls `getAccess(this, record, n)`;
// - reads `gameMc->currentLabel()`, `gameMc->sharedobj->data` and calls `storeData1` with it when
//   the level is left or the app goes to the background.
#pragma once

namespace bc {

class ClassRegistry;

void registerLevelClasses(ClassRegistry& classes);

}  // namespace bc
