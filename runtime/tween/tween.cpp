/*
 * Translates a record of script names into the target list a tween takes, by way of a name table.
 * A bad entry costs only itself: it is logged and skipped, and the others still go through.
 */
#include "runtime/tween/tween.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "runtime/log.h"

namespace bc {

namespace {

struct PropName {
  std::string_view name;
  Prop prop;
};

constexpr std::array<PropName, 8> kPropNames{{
    {"x", Prop::X},
    {"y", Prop::Y},
    {"scaleX", Prop::ScaleX},
    {"scaleY", Prop::ScaleY},
    {"alpha", Prop::Alpha},
    {"rotation", Prop::Rotation},
    {"rotationY", Prop::RotationY},
    {"visible", Prop::Visible},
}};

}  // namespace

std::optional<Prop> propByName(std::string_view name) {
  for (const auto& p : kPropNames)
    if (p.name == name) return p.prop;
  return std::nullopt;
}

TweenProps propsFromRecord(const Record& bag) {
  TweenProps props;
  for (const auto& [key, value] : bag.entries()) {
    auto prop = propByName(key);
    if (!prop) {
      log::warn("tween: \"" + key + "\" is not a property a tween can move; left out");
      continue;
    }
    double v = value.toNumber();
    // The type is tested as well as the number, so a value of another type is refused even where
    // it converts to a finite number.
    if (!(value.isNumeric() || value.isBool()) || !std::isfinite(v)) {
      log::warn("tween: the target value of \"" + key + "\" is not a number; left out");
      continue;
    }
    props.push_back({*prop, v});
  }
  return props;
}

}  // namespace bc
