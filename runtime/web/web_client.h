// Web requests for text, XML and bytes.
//
// Requests run on one background worker; their progress, completion and failure come back as
// tasks on the loop's queue, so every handler runs on the loop thread between frames. Each request
// belongs to an `Owner`: when the owner ends, the transfer is aborted on the worker and nothing of
// it is delivered. Destroying the client aborts whatever is still in flight, silently.
//
// A request fails (and its failure handler gets a message) on: an address that is not http or
// https, a refused or timed-out connection, an HTTP status outside 200-299, a body larger than
// `RequestOptions::maxBytes`, a transfer cut short, and (for XML) a document that does not parse.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/lifetime.h"
#include "runtime/task_queue.h"
#include "runtime/value.h"
#include "runtime/web/request_options.h"
#include "runtime/web/xml_document.h"

namespace bc::web {

struct CurlLibrary;
const CurlLibrary* systemCurl();

struct Progress {
  std::uint64_t bytesLoaded = 0;
  std::uint64_t bytesTotal = 0;  // 0 while the server has not said
};

template <typename T>
struct Handlers {
  std::function<void(const Progress&)> onProgress;  // optional
  std::function<void(T)> onComplete;
  std::function<void(const std::string& message)> onFailure;  // optional
};

using BytesHandlers = Handlers<Bytes>;
using TextHandlers = Handlers<std::string>;
using XmlHandlers = Handlers<XmlDocument>;

class WebClient {
 public:
  // The queue must outlive the client. `library` gives the libcurl the requests run on; it is asked
  // for at the first request, so a client that makes none loads nothing. When it has none, every
  // request fails as an unreachable network would.
  explicit WebClient(TaskQueue& loop, const CurlLibrary* (*library)() = systemCurl);
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  void fetchBytes(std::string url, BytesHandlers handlers, Owner owner = {},
                  RequestOptions options = DefaultRequestOptions());
  // The body as text (UTF-8, as the server sent it).
  void fetchText(std::string url, TextHandlers handlers, Owner owner = {},
                 RequestOptions options = DefaultRequestOptions());
  // The body parsed as XML; a body that does not parse is a failure.
  void fetchXml(std::string url, XmlHandlers handlers, Owner owner = {},
                RequestOptions options = DefaultRequestOptions());

 private:
  struct Worker;
  TaskQueue& loop_;
  const CurlLibrary* (*library_)();
  std::unique_ptr<Worker> worker_;  // started by the first request
};

}  // namespace bc::web
