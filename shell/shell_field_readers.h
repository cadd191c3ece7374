// The shell's fields by the names scripts and the headless driver's `field` use: the fields the
// shell's screens and panels keep of their own (the exit panel's `Exit_count`, the title
// carousel's `Mcount`, the level host's `str`, the wallet's `score`, ...) and the start-up texts,
// one table of named readers, and behind it the game-wide state (progress/shell_fields.h).
#pragma once

#include <span>
#include <string_view>

#include "runtime/result.h"
#include "runtime/value.h"

namespace bc {

class GameShell;

struct ShellFieldReader {
  std::string_view name;
  Value (*read)(GameShell& shell);
};

// Every field of the shell's screens and panels and every start-up text, in no particular order.
std::span<const ShellFieldReader> shellFieldReaders();

// A field by its name: one of the readers, else a field of the game-wide state; an error for a
// name that is neither.
Result<Value> readShellField(GameShell& shell, std::string_view name);

}  // namespace bc
