// Level 4's shipped package (Caskel_4) on the stand-in shell with the common help views.
#pragma once

#include "tests/game/level_engine/shipped_level_fixture.h"

namespace bc::test {

using Level4Stage = ShippedLevelStage<4>;

}  // namespace bc::test
