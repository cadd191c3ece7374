// A package: one JSON document with its name, the symbol of its root, its symbol library, its tables
// and its sounds (docs/package-format.md). Data only; behaviour comes from the C++ classes its
// symbols link to.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/package/symbol_library.h"
#include "runtime/result.h"
#include "runtime/value.h"

namespace bc {

class ClassRegistry;

struct Package {
  std::string name;
  std::string root;  // symbol of the root clip
  std::shared_ptr<const SymbolLibrary> symbols;
  Value tables;      // a record (empty when the document has none)
  std::vector<std::string> sounds;  // sound class names the package carries

  // The table of that name, undefined when missing.
  Value table(std::string_view tableName) const { return tables.get(tableName); }
};

// Parses a package document. `expectedName` (when not empty) must match the document's "name", so
// a file cannot stand in for another package. Errors name the package.
Result<std::shared_ptr<const Package>> parsePackage(std::string_view bytes, std::string_view expectedName,
                                                    const ClassRegistry& classes);

}  // namespace bc
