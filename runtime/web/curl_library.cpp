#include "runtime/web/curl_library.h"

#include <dlfcn.h>

#include <mutex>

#include "runtime/log.h"

namespace bc::web {

namespace {

// Resolves `name` into `slot`; false (with the loader's reason in `why`) when it is missing.
template <typename Fn>
bool resolveCurlFunction(void* handle, const char* name, Fn& slot, std::string& why) {
  dlerror();
  void* found = dlsym(handle, name);
  if (found == nullptr) {
    const char* error = dlerror();
    why = std::string(name) + " is missing" + (error ? std::string(": ") + error : std::string());
    return false;
  }
  slot = reinterpret_cast<Fn>(found);
  return true;
}

}  // namespace

std::unique_ptr<const CurlLibrary> loadCurlLibrary(const char* soname, std::string& why) {
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = dlerror();
    why = error ? error : std::string(soname) + " cannot be opened";
    return nullptr;
  }
  auto lib = std::make_unique<CurlLibrary>();
  const bool complete = resolveCurlFunction(handle, "curl_global_init", lib->globalInit, why) &&
                        resolveCurlFunction(handle, "curl_easy_init", lib->easyInit, why) &&
                        resolveCurlFunction(handle, "curl_easy_setopt", lib->easySetopt, why) &&
                        resolveCurlFunction(handle, "curl_easy_getinfo", lib->easyGetinfo, why) &&
                        resolveCurlFunction(handle, "curl_easy_strerror", lib->easyStrerror, why) &&
                        resolveCurlFunction(handle, "curl_easy_cleanup", lib->easyCleanup, why) &&
                        resolveCurlFunction(handle, "curl_multi_init", lib->multiInit, why) &&
                        resolveCurlFunction(handle, "curl_multi_add_handle", lib->multiAddHandle, why) &&
                        resolveCurlFunction(handle, "curl_multi_remove_handle", lib->multiRemoveHandle, why) &&
                        resolveCurlFunction(handle, "curl_multi_perform", lib->multiPerform, why) &&
                        resolveCurlFunction(handle, "curl_multi_info_read", lib->multiInfoRead, why) &&
                        resolveCurlFunction(handle, "curl_multi_poll", lib->multiPoll, why) &&
                        resolveCurlFunction(handle, "curl_multi_wakeup", lib->multiWakeup, why) &&
                        resolveCurlFunction(handle, "curl_multi_cleanup", lib->multiCleanup, why);
  if (!complete) {
    why = std::string(soname) + ": " + why;
    dlclose(handle);
    return nullptr;
  }
  // The library stays loaded for the rest of the process: transfers may still be closing while
  // the last client goes, and libcurl is not made to be unloaded.
  return lib;
}

const CurlLibrary* systemCurl() {
  static std::once_flag loaded;
  static std::unique_ptr<const CurlLibrary> curl;
  std::call_once(loaded, [] {
    std::string why;
    curl = loadCurlLibrary(kCurlSoname, why);
    if (!curl) {
      log::error("web: libcurl cannot be loaded, so no web request can be made: " + why);
      return;
    }
    if (curl->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      log::error("web: libcurl did not start, so no web request can be made");
      curl.reset();
    }
  });
  return curl.get();
}

}  // namespace bc::web
