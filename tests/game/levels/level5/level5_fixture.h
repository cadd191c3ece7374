// Level 5's shipped package (Caskel_5) on the stand-in shell with the common help views.
#pragma once

#include "tests/game/level_engine/shipped_level_fixture.h"

namespace bc::test {

struct Level5Stage : ShippedLevelStage<5> {};

}  // namespace bc::test
