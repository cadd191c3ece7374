/*
 * Turns the bytes of a package document into a Package, checking it from the outside in: JSON,
 * name, root, symbols, tables, sounds. The first problem ends the parse with an error, so a caller
 * gets a complete package or none. Name and root are required, while tables and sounds may be
 * absent. Tables are converted by a recursive helper with a depth limit, and symbols are handed to
 * the symbol library together with the class registry.
 */
#include "runtime/package/package.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/package/class_registry.h"
#include "runtime/package/package_json.h"

namespace bc {
namespace {

constexpr int kMaxTableDepth = 64;  // tables become values recursively

// A table as a value, as `valueFromJson` makes one of nlohmann's (integers within int32 stay
// integers, larger ones become numbers); nothing when it nests deeper than kMaxTableDepth.
std::optional<Value> tableValue(JsonView j, int depth) {
  // Depth counts scalars as well as containers, and the tables object itself is level 1. A number
  // inside 63 nested containers is at level 64 and passes; inside 64 it is at level 65 and the
  // whole conversion fails.
  if (depth > kMaxTableDepth) return std::nullopt;
  switch (j.type()) {
    case JsonType::Null: return Value::null();
    case JsonType::Boolean: return Value(j.boolean());
    case JsonType::Integer: return Value::fromInt64(j.integer());
    case JsonType::Unsigned: {
      const std::uint64_t u = j.unsignedInteger();
      // 2147483647 still becomes an integer, 2147483648 a double. Doubles hold whole numbers
      // exactly up to 2^53; larger ones may be rounded.
      if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return Value(static_cast<std::int32_t>(u));
      return Value(static_cast<double>(u));
    }
    case JsonType::Float: return Value(j.number());
    case JsonType::Text: return Value(j.text());
    case JsonType::List: {
      auto list = makeList();
      list->items.reserve(j.size());
      for (std::size_t i = 0; i < j.size(); ++i) {
        auto item = tableValue(j[i], depth + 1);
        // One value that is too deep discards the list built so far, and the failure passes up
        // through every level to the caller.
        if (!item) return std::nullopt;
        list->items.push_back(std::move(*item));
      }
      return Value(list);
    }
    case JsonType::Object: {
      // The document's keys are already unique, so the record is filled in one step.
      std::vector<std::pair<Key, Value>> members;
      members.reserve(j.size());
      for (std::size_t i = 0; i < j.size(); ++i) {
        auto v = tableValue(j.value(i), depth + 1);
        if (!v) return std::nullopt;
        members.emplace_back(j.key(i), std::move(*v));
      }
      auto record = makeRecord();
      record->setAll(members);
      return Value(record);
    }
    default: return Value();
  }
}

}  // namespace

Result<std::shared_ptr<const Package>> parsePackage(std::string_view bytes, std::string_view expectedName,
                                                    const ClassRegistry& classes) {
  // Errors use the expected name until the document's own name is known and has been matched; from
  // then on they use the document's.
  std::string label = expectedName.empty() ? std::string("(unnamed)") : std::string(expectedName);
  std::optional<JsonDocument> parsed = JsonDocument::read(bytes);
  if (!parsed) return fail("package '" + label + "': not a JSON document");
  const JsonView doc = parsed->root();
  if (!doc.isObject()) return fail("package '" + label + "': the document is not an object");
  const JsonView name = doc.find("name");
  if (!name.isText() || name.text().empty()) return fail("package '" + label + "': \"name\" is missing");
  auto pkg = std::make_shared<Package>();
  pkg->name = name.text();
  if (!expectedName.empty() && pkg->name != expectedName)
    return fail("package '" + label + "': the document is package '" + pkg->name + "'");
  std::string where = "package '" + pkg->name + "': ";

  const JsonView root = doc.find("root");
  if (!root.isText()) return fail(where + "\"root\" (the root symbol) is missing");
  pkg->root = root.text();

  // Stands in when the document has no symbols, so that case takes the same path as an empty
  // object. Being static, it is read once, even with several threads parsing, and outlives the
  // view taken from it.
  static const JsonDocument noSymbols = std::move(*JsonDocument::read("{}"));
  const JsonView symbols = doc.find("symbols");
  auto lib = SymbolLibrary::parse(pkg->name, symbols.exists() ? symbols : noSymbols.root(), classes);
  if (!lib) return fail(lib.error());
  // Checked here so that a package from this function has a root symbol for ClassDomain::makeRoot
  // to find.
  if (!lib.value()->find(pkg->root)) return fail(where + "root symbol '" + pkg->root + "' is not in the library");
  pkg->symbols = std::move(lib.value());

  if (const JsonView t = doc.find("tables"); t.exists()) {
    if (!t.isObject()) return fail(where + "\"tables\" must be an object");
    auto tables = tableValue(t, 1);
    if (!tables) return fail(where + "\"tables\" nest deeper than " + std::to_string(kMaxTableDepth) + " levels");
    pkg->tables = std::move(*tables);
  } else {
    // An empty record and not an undefined value, so a table lookup works the same with or without
    // tables in the document.
    pkg->tables = Value::newRecord();
  }

  if (const JsonView s = doc.find("sounds"); s.exists()) {
    if (!s.isList()) return fail(where + "\"sounds\" must be a list of sound class names");
    pkg->sounds.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
      // A single entry that is empty or not a text refuses the whole package, not just that sound.
      if (!s[i].isText() || s[i].text().empty()) return fail(where + "\"sounds\" must hold sound class names");
      pkg->sounds.emplace_back(s[i].text());
    }
  }
  // The package is writable only while it is filled in; from here on it is shared as const.
  return std::shared_ptr<const Package>(std::move(pkg));
}

}  // namespace bc
