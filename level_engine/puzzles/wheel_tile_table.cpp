/*
 * Turns a row of the puzzle table into checked settings, or into a message about the first thing
 * wrong with it. The tile count is read early because it bounds the start, the target and the
 * groups that follow. The puzzle indexes its vectors straight from these numbers, so the ranges
 * enforced here are what keep that indexing in bounds. parseColour and readGlow do the same job
 * for a colour and a glow.
 */
#include "level_engine/puzzles/wheel_tile_table.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace bc {

namespace {

// A list of whole numbers from 1 to `most`; none when anything else is in it.
std::optional<std::vector<int>> numbers(const Value& v, int most) {
  // An empty list gives an empty vector, not none, so callers check the length themselves.
  ListPtr list = v.asList();
  if (!list) return std::nullopt;
  std::vector<int> out;
  for (const Value& n : list->items) {
    // Comparing the number with its integer form refuses fractions and values too large for 32
    // bits. With a most of 6, 6 passes while 0, 7 and 2.5 each reject the whole list.
    if (!n.isNumeric() || n.toNumber() != n.toInt32() || n.toInt32() < 1 || n.toInt32() > most) return std::nullopt;
    out.push_back(n.toInt32());
  }
  return out;
}

// The setting a name stands for; none for a name not in the list.
template <typename T>
std::optional<T> choice(const Value& v, std::initializer_list<std::pair<std::string_view, T>> names) {
  for (const auto& [name, setting] : names) {
    // The match is exact, so "Meet" does not stand for "meet".
    if (v.isText() && v.asText() == name) return setting;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::uint32_t> parseColour(const Value& v) {
  if (!v.isText()) return std::nullopt;
  const std::string s(v.asText());
  if (s.size() != 7 || s[0] != '#') return std::nullopt;
  // Each digit is checked because strtoul alone would accept a sign or a 0x prefix, or stop early
  // at a bad character. The cast is needed because isxdigit is undefined for negative char values.
  if (!std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
    return std::nullopt;
  }
  // The '#' is skipped: "#FF8000" gives 0xFF8000.
  return static_cast<std::uint32_t>(std::strtoul(s.c_str() + 1, nullptr, 16));
}

Result<WheelTileTable> WheelTileTable::read(const Value& row) {
  if (!row.isRecord()) return fail("the row is no record");
  WheelTileTable t;
  t.holder = row.get("holder").toText();
  // An absent holder must end up as the empty name, whatever text the conversion above made of it.
  if (row.get("holder").isUndefined()) t.holder.clear();
  t.tiles = row.get("tiles").toInt32();
  if (t.tiles < 2) return fail("'tiles' must be 2 or more");
  auto start = numbers(row.get("start"), t.tiles);
  auto target = numbers(row.get("target"), t.tiles);
  if (!start || static_cast<int>(start->size()) != t.tiles) return fail("'start' must give a picture 1.." + std::to_string(t.tiles) + " for each tile");
  if (!target || static_cast<int>(target->size()) != t.tiles) return fail("'target' must give a picture 1.." + std::to_string(t.tiles) + " for each tile");
  t.start = std::move(*start);
  t.target = std::move(*target);
  ListPtr groups = row.get("groups").asList();
  if (!groups || groups->empty()) return fail("'groups' must list the tiles of each button");
  for (const Value& g : groups->items) {
    auto tiles = numbers(g, t.tiles);
    // A move needs a tile to pass its picture to, and the puzzle takes the group's last tile and
    // counts down from it, which an empty group would break.
    if (!tiles || tiles->size() < 2) return fail("each group must list two or more tiles 1.." + std::to_string(t.tiles));
    t.groups.push_back(std::move(*tiles));
  }
  const auto movement = choice<Movement>(row.get("movement"), {{"meet", Movement::Meet}, {"cycle", Movement::Cycle}});
  if (!movement) return fail("'movement' must be \"meet\" or \"cycle\"");
  t.movement = *movement;
  if (row.get("seconds").isNumeric()) t.seconds = row.get("seconds").toNumber();
  // Written as a negation so that NaN is refused too. A value that is not numeric has kept the
  // default of 0.5.
  if (!(t.seconds > 0)) return fail("'seconds' must be a positive length");
  // Ease may be left out, unlike 'movement', but a name that is given and unknown is still
  // refused.
  const Value easeName = row.get("ease").isUndefined() ? Value("default") : row.get("ease");
  const auto ease = choice<Ease>(easeName, {{"default", Ease::Default}, {"strongInOut", Ease::StrongInOut}});
  if (!ease) return fail("'ease' must be \"default\" or \"strongInOut\"");
  t.ease = *ease;
  auto glow = readGlow(row.get("glow"));
  if (!glow.ok()) return fail(glow.error());
  t.glow = glow.value();
  // Read here because it governs when the glow is removed and is no part of the filter that
  // readGlow builds.
  t.glowKept = row.get("glow").get("kept").toBoolean();
  t.lamps = row.get("lamps").toBoolean();
  t.unlocksLevel = row.get("unlocksLevel").toBoolean();
  t.disarmOnSolve = row.get("disarmOnSolve").toBoolean();
  t.startsAfresh = row.get("startsAfresh").toBoolean();
  auto outcome = PuzzleOutcome::read(row);
  if (!outcome.ok()) return fail(outcome.error());
  t.outcome = std::move(outcome.value());
  return t;
}

Result<std::optional<GlowFilter>> readGlow(const Value& glow) {
  // Success with an empty optional means no glow was asked for, which is different from an error
  // about a bad one.
  if (glow.isNullish()) return std::optional<GlowFilter>{};
  if (!glow.isRecord()) return fail("'glow' must be a record or absent");
  GlowFilter g;
  const auto colour = parseColour(glow.get("color"));
  if (!colour) return fail("'glow.color' must be \"#RRGGBB\"");
  g.color = *colour;
  // Out-of-range values are pulled in, not refused: 1.5 becomes 1.
  g.alpha = glow.get("alpha").isNumeric() ? std::clamp(glow.get("alpha").toNumber(), 0.0, 1.0) : 1.0;
  // One number serves both axes; without it, both take the default of blurX.
  g.blurX = g.blurY = glow.get("blur").isNumeric() ? glow.get("blur").toNumber() : g.blurX;
  g.inner = glow.get("inner").toBoolean();
  return std::optional<GlowFilter>{g};
}

}  // namespace bc
