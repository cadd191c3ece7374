// Registers the scripts of the shipped levels (levels/levelN/) with the engine.
#pragma once

namespace bc {

void registerLevelScripts();

}  // namespace bc
