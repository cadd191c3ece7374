// Which fields of the shell's state differ between two states: a test's view of a save round trip.
#pragma once

#include <string>
#include <vector>

#include "progress/shell_fields.h"
#include "progress/shell_state.h"

namespace bc {

// Names of the fields whose values differ between two states.
inline std::vector<std::string> differingFields(const ShellState& a, const ShellState& b) {
  std::vector<std::string> out;
  for (const FieldRef& f : allShellFields()) {
    if (!readField(a, f).deepEquals(readField(b, f))) out.push_back(f.name());
  }
  return out;
}

}  // namespace bc
