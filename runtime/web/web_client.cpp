/*
 * Carries a request from the caller to a worker thread and its outcome back to the loop's queue.
 * fetchText and fetchXml wrap their handlers and go through fetchBytes, which checks the address,
 * starts the worker if needed and submits a Transfer. The worker drives all transfers through one
 * curl multi handle. Every Transfer opens one ticket with beginWork and closes it with one
 * finishWork, whether it ends in finish, fail, drop or refuseTransfer, and a new way to end one
 * must do the same.
 */
#include "runtime/web/web_client.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <curl/curl.h>

#include "runtime/log.h"
#include "runtime/web/curl_library.h"
#include "runtime/web/url.h"

namespace bc::web {

namespace {

// A count no body reaches. Zero would not do: an empty body must still differ from it, so that
// finish posts its report of 0 of 0.
constexpr std::uint64_t kNothingPosted = ~std::uint64_t{0};

// One request on the worker. Its handlers are shared with the tasks it posts, and the worker hands
// its own reference over with the last task, so the handlers (and whatever they hold) are always
// released on the loop thread.
struct Transfer {
  std::string url;
  RequestOptions options;
  Owner owner;
  WorkTicket ticket;  // network work: its tasks are never held back
  std::shared_ptr<BytesHandlers> handlers;
  // `loop` and `stopping` are set by Worker::start, so abandoned() and postProgress() may be
  // called only after that.
  TaskQueue* loop = nullptr;
  const std::atomic<bool>* stopping = nullptr;
  CURL* easy = nullptr;
  Bytes body;
  bool tooLarge = false;
  std::uint64_t lastPosted = kNothingPosted;
  char errorText[CURL_ERROR_SIZE] = {};

  bool abandoned() const { return stopping->load() || !ownerAlive(owner); }

  void postProgress(std::uint64_t loaded, std::uint64_t total) {
    // Recorded even without a progress handler, since the callers compare against it to skip
    // repeats.
    lastPosted = loaded;
    if (!handlers->onProgress) return;
    loop->post(ticket, [h = handlers, p = Progress{loaded, total}] { h->onProgress(p); }, owner);
  }
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::size_t len = size * count;
  if (t->abandoned()) return 0;  // any short count aborts the transfer
  // With a limit of 10 and 8 bytes held, a chunk of 2 is accepted and a chunk of 3 is refused
  // whole. curl then reports only a write error, so the flag is what lets finish name the real
  // cause.
  if (t->body.size() + len > t->options.maxBytes) {
    t->tooLarge = true;
    return 0;
  }
  t->body.insert(t->body.end(), data, data + len);
  return len;
}

int onTransferInfo(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  if (t->abandoned()) return 1;
  // curl also calls this when nothing new has arrived; comparing with the last count keeps such
  // calls from filling the queue.
  if (now > 0 && static_cast<std::uint64_t>(now) != t->lastPosted) {
    t->postProgress(static_cast<std::uint64_t>(now), total > 0 ? static_cast<std::uint64_t>(total) : 0);
  }
  return 0;
}

}  // namespace

// Owns the thread and the multi handle. Other threads touch only `incoming` under the mutex, the
// atomic `stopping`, and curl_multi_wakeup, which curl allows from any thread.
struct WebClient::Worker {
  Worker(TaskQueue& q, const CurlLibrary& library) : loop(q), curl(library) {
    multi = curl.multiInit();
    thread = std::thread([this] { run(); });
  }

  // The order matters: the flag is set before the wakeup so the woken loop sees it, and the multi
  // handle is freed only after the join, because run() uses it to the end.
  ~Worker() {
    stopping = true;
    curl.multiWakeup(multi);
    thread.join();
    curl.multiCleanup(multi);
  }

  void submit(std::unique_ptr<Transfer> t) {
    // Taken before the transfer is queued, because the worker may post with this ticket as soon as
    // it can see it.
    t->ticket = loop.beginWork(WorkKind::Network);
    {
      std::lock_guard lock(mutex);
      incoming.push_back(std::move(t));
    }
    curl.multiWakeup(multi);
  }

  void run() {
    for (;;) {
      std::vector<std::unique_ptr<Transfer>> fresh;
      {
        std::lock_guard lock(mutex);
        // Swapping empties the list in one step, so the lock is not held while transfers are set
        // up.
        fresh.swap(incoming);
      }
      for (auto& t : fresh) start(std::move(t));
      // Checked after the fresh transfers have started, so they are in `active` and the closing
      // loop below ends them too.
      if (stopping) break;
      // Requesters that went away: their transfers stop now rather than at curl's next callback.
      for (auto it = active.begin(); it != active.end();) {
        if (ownerAlive(it->second->owner)) {
          ++it;
          continue;
        }
        auto t = std::move(it->second);
        it = active.erase(it);
        curl.multiRemoveHandle(multi, t->easy);
        drop(std::move(t));
      }
      int running = 0;
      curl.multiPerform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl.multiInfoRead(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = active.find(msg->easy_handle);
        if (it == active.end()) continue;
        // Copied out first: curl_multi_remove_handle makes `msg` invalid.
        CURLcode rc = msg->data.result;
        auto t = std::move(it->second);
        active.erase(it);
        curl.multiRemoveHandle(multi, t->easy);
        finish(std::move(t), rc);
      }
      // Sleeps until there is traffic, a wakeup or 100 ms have passed. The timeout bounds how long
      // an ended owner goes unnoticed on a silent connection, as nothing wakes the worker for
      // that.
      curl.multiPoll(multi, nullptr, 0, 100, nullptr);
    }
    for (auto& [easy, t] : active) {
      curl.multiRemoveHandle(multi, easy);
      drop(std::move(t));
    }
    active.clear();
    std::lock_guard lock(mutex);
    // Catches requests queued after the last swap, whose tickets would otherwise stay open.
    for (auto& t : incoming) drop(std::move(t));
    incoming.clear();
  }

  // Curl keeps raw pointers to the Transfer and its error buffer. Moving the unique_ptr into
  // `active` leaves the object where it is, so they stay valid until the easy handle is cleaned
  // up.
  void start(std::unique_ptr<Transfer> t) {
    t->loop = &loop;
    t->stopping = &stopping;
    t->easy = curl.easyInit();
    if (!t->easy) {
      fail(std::move(t), "cannot start a transfer");
      return;
    }
    CURL* e = t->easy;
    const auto& o = t->options;
    curl.easySetopt(e, CURLOPT_URL, t->url.c_str());
    // Keeps curl from using signals for timeouts, which does not suit a process with several
    // threads.
    curl.easySetopt(e, CURLOPT_NOSIGNAL, 1L);
    curl.easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easySetopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easySetopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easySetopt(e, CURLOPT_MAXREDIRS, o.maxRedirects);
    curl.easySetopt(e, CURLOPT_CONNECTTIMEOUT_MS, o.connectTimeoutMs);
    curl.easySetopt(e, CURLOPT_TIMEOUT_MS, o.totalTimeoutMs);
    // Works with the next option: a transfer slower than 1 byte per second for `stallSeconds` is
    // aborted.
    curl.easySetopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl.easySetopt(e, CURLOPT_LOW_SPEED_TIME, o.stallSeconds);
    // Refuses a response whose announced length is too large; onBody enforces the limit on what
    // really arrives.
    curl.easySetopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
    curl.easySetopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl.easySetopt(e, CURLOPT_USERAGENT, "Brindlecove/1");
    curl.easySetopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl.easySetopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl.easySetopt(e, CURLOPT_WRITEDATA, t.get());
    // Curl leaves the progress callback uncalled unless this is 0, and that callback also aborts
    // transfers that receive no data.
    curl.easySetopt(e, CURLOPT_NOPROGRESS, 0L);
    curl.easySetopt(e, CURLOPT_XFERINFOFUNCTION, onTransferInfo);
    curl.easySetopt(e, CURLOPT_XFERINFODATA, t.get());
    if (curl.multiAddHandle(multi, e) != CURLM_OK) {
      fail(std::move(t), "cannot start a transfer");
      return;
    }
    active.emplace(e, std::move(t));
  }

  void finish(std::unique_ptr<Transfer> t, CURLcode rc) {
    if (t->abandoned()) {
      drop(std::move(t));
      return;
    }
    long status = 0;
    curl.easyGetinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    std::string error;
    // Tested before the general case, because a body stopped by onBody also has a failing `rc`.
    if (t->tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
      error = "response larger than " + std::to_string(t->options.maxBytes) + " bytes";
    } else if (rc != CURLE_OK) {
      error = curl.easyStrerror(rc);
      if (t->errorText[0]) error += std::string(" (") + t->errorText + ")";
    } else if (status < 200 || status > 299) {
      error = "HTTP status " + std::to_string(status);
    }
    if (!error.empty()) {
      fail(std::move(t), error);
      return;
    }
    // A body of 1000 bytes last reported as 300 gets a closing report of 1000 of 1000; one last
    // reported as 1000 gets none.
    if (t->lastPosted != t->body.size()) t->postProgress(t->body.size(), t->body.size());
    curl.easyCleanup(t->easy);
    t->easy = nullptr;
    // Handlers and body move into the task, so nothing of them is left in the Transfer when it is
    // destroyed on the worker.
    loop.finishWork(t->ticket, [h = std::move(t->handlers), body = std::move(t->body)]() mutable {
      if (h->onComplete) h->onComplete(std::move(body));
    }, t->owner);
  }

  void fail(std::unique_ptr<Transfer> t, const std::string& error) {
    if (t->easy) curl.easyCleanup(t->easy);
    t->easy = nullptr;
    loop.finishWork(t->ticket, [h = std::move(t->handlers), message = t->url + ": " + error] {
      log::info("web: " + message);
      if (h->onFailure) h->onFailure(message);
    }, t->owner);
  }

  // Ends a transfer whose requester is gone (or the client is closing): nothing is delivered, but
  // the queue learns that the work is over.
  void drop(std::unique_ptr<Transfer> t) {
    if (t->easy) curl.easyCleanup(t->easy);
    t->easy = nullptr;
    // The task has no work of its own; it carries the handlers to the queue.
    loop.finishWork(t->ticket, [h = std::move(t->handlers)] {}, t->owner);
  }

  TaskQueue& loop;
  const CurlLibrary& curl;
  CURLM* multi = nullptr;
  std::atomic<bool> stopping{false};
  std::mutex mutex;
  std::vector<std::unique_ptr<Transfer>> incoming;             // guarded by mutex
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;  // worker thread only
  std::thread thread;
};

namespace {

// A request refused before any traffic, still reported on the loop like any other failure.
void refuseTransfer(TaskQueue& loop, std::unique_ptr<Transfer> t, const std::string& url, const std::string& why) {
  t->ticket = loop.beginWork(WorkKind::Network);
  loop.finishWork(t->ticket, [h = std::move(t->handlers), message = url + ": " + why] {
    log::info("web: " + message);
    if (h->onFailure) h->onFailure(message);
  }, t->owner);
}

}  // namespace

WebClient::WebClient(TaskQueue& loop, const CurlLibrary* (*library)()) : loop_(loop), library_(library) {}

// Defined here because destroying `worker_` needs the complete Worker type, which the header only
// declares.
WebClient::~WebClient() = default;

void WebClient::fetchBytes(std::string url, BytesHandlers handlers, Owner owner, RequestOptions options) {
  auto t = std::make_unique<Transfer>();
  t->handlers = std::make_shared<BytesHandlers>(std::move(handlers));
  t->owner = std::move(owner);
  t->options = options;
  if (!isFetchableUrl(url)) {
    refuseTransfer(loop_, std::move(t), url, "only http and https addresses are fetched");
    return;
  }
  // `worker_` is tested and set without a lock, so requests must not be made from several threads
  // at once. While the library is null, each request asks for it again.
  if (!worker_) {
    const CurlLibrary* curl = library_ ? library_() : nullptr;
    if (curl == nullptr) {
      refuseTransfer(loop_, std::move(t), url, "no connection: the web client's library (libcurl) is not available");
      return;
    }
    worker_ = std::make_unique<Worker>(loop_, *curl);
  }
  t->url = std::move(url);
  worker_->submit(std::move(t));
}

void WebClient::fetchText(std::string url, TextHandlers handlers, Owner owner, RequestOptions options) {
  BytesHandlers b;
  b.onProgress = std::move(handlers.onProgress);
  b.onFailure = std::move(handlers.onFailure);
  b.onComplete = [done = std::move(handlers.onComplete)](Bytes bytes) {
    if (done) done(std::string(bytes.begin(), bytes.end()));
  };
  fetchBytes(std::move(url), std::move(b), std::move(owner), options);
}

void WebClient::fetchXml(std::string url, XmlHandlers handlers, Owner owner, RequestOptions options) {
  BytesHandlers b;
  b.onProgress = std::move(handlers.onProgress);
  // `onFailure` is copied here because it serves two cases, a failed transfer and a body that does
  // not parse. `url` is copied too, before it is moved into fetchBytes. Parsing happens in this
  // handler, so a large document takes time on the loop thread.
  b.onComplete = [done = std::move(handlers.onComplete), failed = handlers.onFailure, url](Bytes bytes) {
    auto doc = XmlDocument::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!doc.ok()) {
      log::info("web: " + url + ": " + doc.error());
      if (failed) failed(url + ": " + doc.error());
      return;
    }
    if (done) done(std::move(doc).value());
  };
  b.onFailure = std::move(handlers.onFailure);
  fetchBytes(std::move(url), std::move(b), std::move(owner), options);
}

}  // namespace bc::web
