#include "runtime/package/package.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/package/class_registry.h"
#include "runtime/package/package_json.h"

namespace bc {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kMaxTableDepth = 64;  // tables become values recursively

bool shallowEnough(const Json& j, int depth) {
  if (depth > kMaxTableDepth) return false;
  if (j.is_object() || j.is_array())
    for (const auto& v : j)
      if (!shallowEnough(v, depth + 1)) return false;
  return true;
}

}  // namespace

Result<std::shared_ptr<const Package>> parsePackage(std::string_view bytes, std::string_view expectedName,
                                                    const ClassRegistry& classes) {
  std::string label = expectedName.empty() ? std::string("(unnamed)") : std::string(expectedName);
  std::optional<Json> parsed = parsePackageJson(bytes);
  if (!parsed) return fail("package '" + label + "': not a JSON document");
  Json& doc = *parsed;
  if (!doc.is_object()) return fail("package '" + label + "': the document is not an object");
  if (!doc.contains("name") || !doc["name"].is_string() || doc["name"].get<std::string>().empty())
    return fail("package '" + label + "': \"name\" is missing");
  auto pkg = std::make_shared<Package>();
  pkg->name = doc["name"].get<std::string>();
  if (!expectedName.empty() && pkg->name != expectedName)
    return fail("package '" + label + "': the document is package '" + pkg->name + "'");
  std::string where = "package '" + pkg->name + "': ";

  if (!doc.contains("root") || !doc["root"].is_string()) return fail(where + "\"root\" (the root symbol) is missing");
  pkg->root = doc["root"].get<std::string>();

  static const Json noSymbols = Json::object();
  auto lib = SymbolLibrary::parse(pkg->name, doc.contains("symbols") ? doc["symbols"] : noSymbols, classes);
  if (!lib) return fail(lib.error());
  if (!lib.value()->find(pkg->root)) return fail(where + "root symbol '" + pkg->root + "' is not in the library");
  pkg->symbols = std::move(lib.value());

  if (doc.contains("tables")) {
    const Json& t = doc["tables"];
    if (!t.is_object()) return fail(where + "\"tables\" must be an object");
    if (!shallowEnough(t, 1)) return fail(where + "\"tables\" nest deeper than " + std::to_string(kMaxTableDepth) + " levels");
    pkg->tables = valueFromJson(t);
  } else {
    pkg->tables = Value::newRecord();
  }

  if (doc.contains("sounds")) {
    const Json& s = doc["sounds"];
    if (!s.is_array()) return fail(where + "\"sounds\" must be a list of sound class names");
    for (const auto& v : s) {
      if (!v.is_string() || v.get<std::string>().empty()) return fail(where + "\"sounds\" must hold sound class names");
      pkg->sounds.push_back(v.get<std::string>());
    }
  }
  return std::shared_ptr<const Package>(std::move(pkg));
}

}  // namespace bc
