// The fields of the game-wide state by name: the names scripts, the headless driver and the save
// records use ("totalCoins", "puzzleskip_7", "Game101", "achieveFin12", "TreasureAchieve8",
// "puzzlevideoVar1013"). Each name resolves to a typed field of `ShellState`; reads give a `Value`
// and stores convert a `Value` to the field's type by the scripting rules.
//
// A numbered family is one table entry (its prefix and its numbering); a member's name is the prefix
// followed by its number in decimal without leading zeros, so "puzzleskip_07" and "puzzleskip_0"
// name nothing.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "progress/shell_state.h"
#include "runtime/result.h"
#include "runtime/value.h"

namespace bc {

enum class FieldKind { Integer, Real, Flag, Text, List, Record };
const char* fieldKindName(FieldKind kind);

// How the members of a family are numbered.
enum class Numbering {
  None,         // a single field
  Level,        // 1..101
  Achievement,  // 1..30
  ChestSlot,    // 1..4
  ChestLevel,   // 4, 8, ..., 96
  // level * 10 + puzzle: puzzles 1-2 on levels 1..70, 1-3 on levels 71..101. The decimal of that
  // number is the level followed by the puzzle, which is how the flags are named.
  PuzzleVideo,
};

bool isMemberNumber(Numbering numbering, int number);
// A member number as names carry it: decimal digits only, no sign, no leading zero.
std::optional<int> parseMemberNumber(std::string_view digits);
// Every member number of the family, in increasing order (one 0 for a single field).
std::vector<int> memberNumbers(Numbering numbering);

struct FieldDef {
  std::string_view name;  // the field's name, or the prefix of a family
  FieldKind kind;
  Numbering numbering;
  // `number` is the member number (0 for a single field). The value given to `set` is already of
  // the field's kind, or nullish for a list or record field (which then holds no value).
  Value (*get)(const ShellState& state, int number);
  void (*set)(ShellState& state, int number, const Value& value);
};

// One field: a table entry and, for a family, the member number.
struct FieldRef {
  const FieldDef* def = nullptr;
  int number = 0;

  std::string name() const;
  FieldKind kind() const { return def->kind; }
};

// The whole table, single fields and families.
std::span<const FieldDef> shellFieldTable();

// A field by its full name ("totalCoins", "puzzleskip_7", "puzzlevideoVar111").
std::optional<FieldRef> findField(std::string_view name);
// A family member by prefix and number ("puzzleskip_", 7); a single field with number 0.
std::optional<FieldRef> findMember(std::string_view prefix, int number);
// Every field and every member of every family, in table order.
std::vector<FieldRef> allShellFields();

// Reads a field. A list or record field with no value reads as null; a puzzle-video flag that was
// never stored reads as undefined.
Value readField(const ShellState& state, const FieldRef& field);
// Stores into a field by the scripting rules: integers drop the fraction and wrap, reals take the
// number of the value, flags its truth, texts its text (nullish gives ""). A list or record field
// takes a list or record or nullish; any other value is refused and the field is left as it was.
Status storeField(ShellState& state, const FieldRef& field, const Value& value);

// The same by name; an unknown name is an error.
Result<Value> readField(const ShellState& state, std::string_view name);
Status storeField(ShellState& state, std::string_view name, const Value& value);

}  // namespace bc
