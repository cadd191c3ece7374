// The one class domain of the game: the classes defined by loaded packages (their exported
// symbols), then the classes the game registers itself. `getClass` makes objects by name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/movie_clip.h"
#include "runtime/package/class_registry.h"
#include "runtime/package/package.h"
#include "runtime/result.h"

namespace bc {

class ClassDomain {
 public:
  // `classes` must outlive the domain.
  explicit ClassDomain(const ClassRegistry& classes) : classes_(classes) {}

  const ClassRegistry& classes() const { return classes_; }

  // Defines every exported symbol of a package. All or nothing: a package whose class names are
  // already defined (by an earlier package), one that exports a class name the game registers from
  // a symbol not linked to that class, or a second package of the same name, is refused and the
  // domain stays as it was.
  Status define(std::shared_ptr<const Package> package);

  // A new object of the class: (1) a class defined by a loaded package, else (2) a class the game
  // registered by that name, else an error and nothing made. Clips come back with their frame-1
  // scripts pending (they run when the clip is added to a container).
  Result<DisplayObjectPtr> getClass(std::string_view name) const;
  // Takes a package out again (a level package when its level is left): its classes are no longer
  // made by name and the package may be defined anew. Objects already made keep working. False
  // when no package of that name is loaded.
  bool forget(std::string_view packageName);
  // Whether a loaded package defines the name (rule 1 alone).
  bool defines(std::string_view name) const;
  // A loaded package by name, or null.
  std::shared_ptr<const Package> package(std::string_view name) const;
  // A new instance of the package's root symbol.
  Result<MovieClipPtr> makeRoot(const Package& package) const;

 private:
  const ClassRegistry& classes_;
  std::map<std::string, std::shared_ptr<const SymbolDef>, std::less<>> defined_;
  std::map<std::string, std::shared_ptr<const Package>, std::less<>> packages_;
};

}  // namespace bc
