// Limits of one web request.
#pragma once

#include <cstddef>

namespace bc::web {

struct RequestOptions {
  // Milliseconds allowed to connect to the server. Default 10 000.
  long connectTimeoutMs = 10'000;
  // Milliseconds allowed for the whole request, redirects included. Default 120 000.
  long totalTimeoutMs = 120'000;
  // Seconds without a single byte arriving before the request is given up. Default 20.
  long stallSeconds = 20;
  // Largest response body accepted; a longer one is cut off and reported as a failure.
  // Default 32 MiB (a level package is far smaller).
  std::size_t maxBytes = std::size_t{32} << 20;
  // Redirects followed, to http and https addresses only. Default 5.
  long maxRedirects = 5;
};

inline RequestOptions DefaultRequestOptions() { return {}; }

}  // namespace bc::web
