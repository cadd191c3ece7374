// The economy's writes into the two save records: a field copied under its key in the same step
// as its change. A key the table does not know is our own mistake; it is logged and the game goes
// on (the file then misses that key until the next write of it).
#pragma once

#include <string_view>

#include "progress/save_keys.h"
#include "runtime/log.h"

namespace bc {

inline void noteKey(ShellState& state, SaveRecord which, std::string_view key) {
  if (Status s = writeKey(state, which, key); !s) log::error(s.error());
}

}  // namespace bc
