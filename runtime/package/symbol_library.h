// A package's symbol library: every symbol's frames, labels, child placements and placeholder look,
// read from the "symbols" object of a package document (docs/package-format.md) and validated.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "runtime/display/symbol.h"
#include "runtime/package/package_json.h"
#include "runtime/result.h"

namespace bc {

class ClassRegistry;

class SymbolLibrary : public std::enable_shared_from_this<SymbolLibrary> {
 public:
  // Reads and validates the symbols of package `packageName`. Every error names the package and
  // the symbol: an unknown symbol or class, a bad frame span or label, two children of one name on
  // one frame, a symbol that contains itself.
  static Result<std::shared_ptr<SymbolLibrary>> parse(std::string_view packageName, JsonView symbols,
                                                      const ClassRegistry& classes);
  // The same for symbols nlohmann has read.
  static Result<std::shared_ptr<SymbolLibrary>> parse(std::string_view packageName,
                                                      const nlohmann::ordered_json& symbols,
                                                      const ClassRegistry& classes);

  const std::string& packageName() const { return package_; }
  // Null when the library has no such symbol. The pointer keeps the library alive.
  std::shared_ptr<const SymbolDef> find(std::string_view name) const;
  const std::map<std::string, SymbolDef, std::less<>>& symbols() const { return symbols_; }

 private:
  std::string package_;
  std::map<std::string, SymbolDef, std::less<>> symbols_;  // node-based: addresses stay put
};

}  // namespace bc
