// Level 3's shipped package (Caskel_3) on the stand-in shell with the common help views.
#pragma once

#include "tests/game/level_engine/shipped_level_fixture.h"

namespace bc::test {

struct Level3Stage : ShippedLevelStage<3> {};

}  // namespace bc::test
