// Small helpers for display tests: a library parsed from inline JSON, clips made from its symbols.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "runtime/display/movie_clip.h"
#include "runtime/package/class_registry.h"
#include "runtime/package/symbol_library.h"

namespace bc::testing {

// Bad symbol data is a non-fatal failure and gives null, so the calling test goes on; make()
// accepts that null. Text that is not JSON at all throws from the JSON parser instead.
inline std::shared_ptr<SymbolLibrary> library(std::string_view symbolsJson, const ClassRegistry& classes = ClassRegistry()) {
  auto lib = SymbolLibrary::parse("test", nlohmann::ordered_json::parse(symbolsJson), classes);
  EXPECT_TRUE(lib.ok()) << (lib.ok() ? "" : lib.error());
  return lib.ok() ? lib.value() : nullptr;
}

// A null library counts as a missing symbol and also fails without stopping the test, so check the
// returned clip with ASSERT_TRUE before using it.
inline MovieClipPtr make(const std::shared_ptr<SymbolLibrary>& lib, std::string_view symbol) {
  auto def = lib ? lib->find(symbol) : nullptr;
  EXPECT_TRUE(def) << "no symbol " << symbol;
  return instantiateSymbol(def);
}

// Takes the top-left corner and the size, so box(-10, -50, 20, 100) spans x -10 to 10.
inline Shape box(double x, double y, double w, double h) {
  Shape s;
  s.kind = ShapeKind::Rect;
  s.x = x, s.y = y, s.width = w, s.height = h;
  s.fill = 0x808080;
  return s;
}

inline std::shared_ptr<const Look> boxLook(double x, double y, double w, double h) {
  auto l = std::make_shared<Look>();
  l->add(box(x, y, w, h));
  return l;
}

}  // namespace bc::testing
