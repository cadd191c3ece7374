// A system library opened by its soname while the program runs, for the few functions of it a
// later step calls: what the program does not load at start costs nothing until it is needed.
#pragma once

#include <string>

namespace bc {

class SystemLibrary {
 public:
  // Opens `soname` (the loader's search path, as for a linked library). Not open() when it
  // cannot be; `why` then holds the loader's reason.
  SystemLibrary(const char* soname, std::string& why);
  // Closes the library unless it was kept.
  ~SystemLibrary();
  SystemLibrary(const SystemLibrary&) = delete;
  SystemLibrary& operator=(const SystemLibrary&) = delete;

  bool open() const { return handle_ != nullptr; }

  // Resolves the function `name` into `slot`. False when it is missing; `why` then names it.
  template <typename Fn>
  bool resolve(const char* name, Fn& slot, std::string& why) {
    void* found = symbol(name, why);
    if (found == nullptr) return false;
    slot = reinterpret_cast<Fn>(found);
    return true;
  }

  // Leaves the library loaded for the rest of the process: the functions resolved stay valid
  // after this object goes (the libraries opened here start threads and are not made to be
  // unloaded).
  void keep() { handle_ = nullptr; }

 private:
  void* symbol(const char* name, std::string& why);

  std::string soname_;
  void* handle_ = nullptr;
};

}  // namespace bc
