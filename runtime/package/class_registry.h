// The C++ classes the game itself provides, by full name: what a symbol may link to with "class",
// and what `ClassDomain::getClass` falls back on when no loaded package defines a name.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/display/display_object.h"
#include "runtime/display/movie_clip.h"

namespace bc {

using ObjectFactory = std::function<DisplayObjectPtr()>;

class ClassRegistry {
 public:
  // Registers a class by name. A clip class (deriving from MovieClip) may also be linked from
  // symbols. False (and the first registration kept) when the name is taken.
  template <typename T>
  bool add(std::string name) {
    static_assert(std::is_base_of_v<DisplayObject, T>);
    if constexpr (std::is_base_of_v<MovieClip, T>) {
      return addClip(std::move(name), [] { return std::static_pointer_cast<MovieClip>(std::make_shared<T>()); });
    } else {
      return addObject(std::move(name), [] { return std::static_pointer_cast<DisplayObject>(std::make_shared<T>()); });
    }
  }
  bool addClip(std::string name, ClipFactory factory);
  bool addObject(std::string name, ObjectFactory factory);

  bool has(std::string_view name) const;
  // Whether the class is a clip class that a symbol may link to.
  bool isClip(std::string_view name) const;
  // Empty when the name is not a registered clip class.
  ClipFactory clipFactory(std::string_view name) const;
  // Makes a new object of the class (its class name set); null when the name is unknown.
  DisplayObjectPtr make(std::string_view name) const;

  // A number no other registry of this run has had, a copy included: what a package read for
  // this registry is kept under (its symbols hold this registry's factories).
  std::uint64_t identity() const { return identity_.value; }

 private:
  struct Identity {
    Identity();
    Identity(const Identity&) : Identity() {}
    Identity& operator=(const Identity&) {
      value = Identity().value;
      return *this;
    }
    std::uint64_t value;
  };
  Identity identity_;
  struct Entry {
    ClipFactory clip;
    ObjectFactory object;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace bc
