// libcurl, loaded when the first web request is made instead of at start: the library and the
// libraries it needs (TLS, compression, name lookup, ...) are a third of everything the game would
// otherwise load before its first frame, and most runs make no request for a long time, or at all.
#pragma once

#include <memory>
#include <string>

#include <curl/curl.h>

namespace bc::web {

// The few libcurl functions the web client calls.
struct CurlLibrary {
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_strerror) easyStrerror = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_multi_init) multiInit = nullptr;
  decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
  decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
  decltype(&curl_multi_perform) multiPerform = nullptr;
  decltype(&curl_multi_info_read) multiInfoRead = nullptr;
  decltype(&curl_multi_poll) multiPoll = nullptr;
  decltype(&curl_multi_wakeup) multiWakeup = nullptr;
  decltype(&curl_multi_cleanup) multiCleanup = nullptr;
};

// The system's libcurl by its soname.
inline constexpr const char* kCurlSoname = "libcurl.so.4";

// Loads the library `soname` and resolves every function of CurlLibrary. Null when the library
// or one of its functions is missing; `why` then says which, and nothing stays loaded.
std::unique_ptr<const CurlLibrary> loadCurlLibrary(const char* soname, std::string& why);

// The process's libcurl, loaded and initialised on the first call (any thread). Null when it
// cannot be loaded: logged once as an error, and every request then fails as an unreachable
// network would.
const CurlLibrary* systemCurl();

}  // namespace bc::web
