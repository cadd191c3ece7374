// The JSON reader of package documents: the same document nlohmann's parser builds (members in
// the order written, a repeated key keeping its first place and its last value), built without the
// copies that parser makes. An ordered object grows by copying every member it already holds (its
// members cannot be moved), so a large package was copied over and over while it was read; here an
// object's members are gathered first and the object is made once, at its full size.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace bc {

// The document, or nothing when `text` is not one JSON value (trailing text included).
std::optional<nlohmann::ordered_json> parsePackageJson(std::string_view text);

}  // namespace bc
