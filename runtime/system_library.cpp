/*
 * Wraps one dlopen handle, where null means that the library did not open or was kept, so there is
 * nothing to close.
 */
#include "runtime/system_library.h"

#include <dlfcn.h>

namespace bc {

SystemLibrary::SystemLibrary(const char* soname, std::string& why) : soname_(soname) {
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* error = dlerror();
    why = error ? error : soname_ + ": cannot be opened";
  }
}

SystemLibrary::~SystemLibrary() {
  if (handle_ != nullptr) dlclose(handle_);
}

void* SystemLibrary::symbol(const char* name, std::string& why) {
  if (handle_ == nullptr) {
    why = soname_ + " is not open";
    return nullptr;
  }
  // Clears any earlier loader error, so that the dlerror() below can only describe this dlsym
  // call.
  dlerror();
  void* found = dlsym(handle_, name);
  if (found == nullptr) {
    const char* error = dlerror();
    why = soname_ + ": " + name + " is missing" + (error ? std::string(" (") + error + ")" : std::string());
  }
  return found;
}

}  // namespace bc
