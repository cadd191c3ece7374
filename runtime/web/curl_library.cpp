/*
 * Turns a libcurl shared library into a table of function pointers, so the web code can call curl
 * without linking it at start. loadCurlLibrary opens the library and fills the table, and hands it
 * out only when every lookup succeeded. systemCurl runs that once for the process, then calls
 * curl_global_init, which has to come before any transfer; later calls return the same stored
 * result.
 */
#include "runtime/web/curl_library.h"

#include <mutex>

#include "runtime/log.h"
#include "runtime/system_library.h"

namespace bc::web {

std::unique_ptr<const CurlLibrary> loadCurlLibrary(const char* soname, std::string& why) {
  SystemLibrary library(soname, why);
  if (!library.open()) return nullptr;
  auto lib = std::make_unique<CurlLibrary>();
  // The && chain stops at the first name that does not resolve, so a partly filled table is never
  // returned and callers need not check single pointers.
  const bool complete = library.resolve("curl_global_init", lib->globalInit, why) &&
                        library.resolve("curl_easy_init", lib->easyInit, why) &&
                        library.resolve("curl_easy_setopt", lib->easySetopt, why) &&
                        library.resolve("curl_easy_getinfo", lib->easyGetinfo, why) &&
                        library.resolve("curl_easy_strerror", lib->easyStrerror, why) &&
                        library.resolve("curl_easy_cleanup", lib->easyCleanup, why) &&
                        library.resolve("curl_multi_init", lib->multiInit, why) &&
                        library.resolve("curl_multi_add_handle", lib->multiAddHandle, why) &&
                        library.resolve("curl_multi_remove_handle", lib->multiRemoveHandle, why) &&
                        library.resolve("curl_multi_perform", lib->multiPerform, why) &&
                        library.resolve("curl_multi_info_read", lib->multiInfoRead, why) &&
                        library.resolve("curl_multi_poll", lib->multiPoll, why) &&
                        library.resolve("curl_multi_wakeup", lib->multiWakeup, why) &&
                        library.resolve("curl_multi_cleanup", lib->multiCleanup, why);
  if (!complete) return nullptr;  // and the library closes
  // Transfers may still be closing while the last client goes, and libcurl is not made to be
  // unloaded: it stays for the rest of the process.
  library.keep();
  return lib;
}

const CurlLibrary* systemCurl() {
  static std::once_flag loaded;
  static std::unique_ptr<const CurlLibrary> curl;
  // The flag is spent even when loading or initialising fails, so a failure is final: later calls
  // return null without trying again.
  std::call_once(loaded, [] {
    std::string why;
    curl = loadCurlLibrary(kCurlSoname, why);
    if (!curl) {
      log::error("web: libcurl cannot be loaded, so no web request can be made: " + why);
      return;
    }
    if (curl->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      log::error("web: libcurl did not start, so no web request can be made");
      // Frees only the table. The library itself was already kept by loadCurlLibrary.
      curl.reset();
    }
  });
  return curl.get();
}

}  // namespace bc::web
