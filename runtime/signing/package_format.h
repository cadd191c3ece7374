// The package file: one JSON document (UTF-8) with the top-level keys "name" (text), "root" (text,
// the symbol of the package's root), "symbols" (object: symbol name -> symbol), "tables" (object:
// table name -> table) and "sounds". The file is named "<name>.json".
//
// `checkPackageShape` is the downloader's own check after the signature: the package must be that
// document, and its "name" must be the one that was asked for, so a correctly signed package served
// under another package's address is refused. Everything inside the symbols and tables is the
// package loader's to validate.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "runtime/result.h"

namespace bc::signing {

// The package name of a file name or address: its last path part, without a query and without
// ".json" ("http://h/a/Caskel_6.json?1" -> "Caskel_6").
std::string packageNameOf(std::string_view fileOrUrl);

Status checkPackageShape(std::span<const std::uint8_t> package, std::string_view expectedName);

// Builds the package document from a package folder:
//   package.json        object with "name", "root" and any other top-level keys
//   symbols/<S>.json    one symbol each, under the name S (or symbols.json: an object of symbols)
//   tables/<T>.json     one table each, under the name T
//   sounds.json         the "sounds" value
// A key given twice (in package.json and by a file, or by two files) is an error. The output is
// compact JSON with keys in sorted order, so the same folder always gives the same bytes.
struct PackedPackage {
  std::string name;   // the package's "name": its file is "<name>.json"
  std::string bytes;  // the package file
};
Result<PackedPackage> packFolder(const std::filesystem::path& folder);

}  // namespace bc::signing
