/*
 * Runs the web client against a local nginx and checks what reaches the handlers. Requests are
 * started on the test's thread, and their results come back as tasks on a TaskQueue, so a test
 * sees nothing until it lets the loop run, usually through waitIdle(). The server-backed tests
 * share one served folder and are skipped when nginx cannot start. The WebClientLibrary tests need
 * no server: they replace or probe the loading of libcurl.
 */
#include "runtime/web/web_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "runtime/web/curl_library.h"
#include "tests/runtime/web/served_folder.h"

namespace bc::web {
namespace {

using namespace std::chrono_literals;
using testing::ServedFolder;

// Bytes that neither repeat in a short period nor compress away.
std::string patterned(std::size_t n) {
  std::string s(n, '\0');
  // The fixed seed makes every call return the same bytes, so a test can rebuild the expected body
  // instead of storing it. The top byte is used because the low bits of such a generator repeat
  // quickly. The first step turns 12345 into 3554416254, whose top byte is 0xD3.
  std::uint32_t x = 12345;
  for (auto& c : s) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 24);
  }
  return s;
}

// The folder and its server live for the whole suite, while each test gets its own loop_, so tasks
// left by one test cannot run in another.
class WebClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    served_ = new ServedFolder("web", [](const std::filesystem::path& root) {
      ServedFolder::writeFile(root / "big.bin", patterned(1 << 20));
      ServedFolder::writeFile(root / "slow" / "big.bin", patterned(1 << 20));
      // 4 MiB of a single letter shrink to very little on the wire, so a size limit can only catch
      // this body by counting the decompressed bytes.
      ServedFolder::writeFile(root / "gz" / "big.txt", std::string(4 << 20, 'a'));
    });
  }
  static void TearDownTestSuite() {
    delete served_;
    served_ = nullptr;
  }
  void SetUp() override {
    // A machine without a usable nginx skips these tests rather than failing them. The check also
    // guards url(), which needs a running server.
    if (!served_->running()) GTEST_SKIP() << "nginx: " << served_->error();
  }
  std::string url(const std::string& path) { return served_->url(path); }

  static ServedFolder* served_;
  TaskQueue loop_;
};

ServedFolder* WebClientTest::served_ = nullptr;

// Each optional stays empty until its handler runs, so a test can tell no answer from an empty
// one.
struct Outcome {
  std::optional<std::string> text;
  std::optional<std::string> failure;
  std::vector<Progress> progress;
};

// The handlers keep a reference to `o`, which must stay in place and alive until the last
// delivery.
TextHandlers record(Outcome& o) {
  TextHandlers h;
  h.onComplete = [&o](std::string t) { o.text = std::move(t); };
  h.onFailure = [&o](const std::string& m) { o.failure = m; };
  h.onProgress = [&o](const Progress& p) { o.progress.push_back(p); };
  return h;
}

TEST_F(WebClientTest, TextArrivesOnTheLoopWithProgress) {
  WebClient web(loop_);
  Outcome o;
  web.fetchText(url("/hello.txt"), record(o));
  EXPECT_FALSE(o.text) << "nothing may run before the loop runs its tasks";
  ASSERT_TRUE(loop_.waitIdle(10s));
  ASSERT_TRUE(o.text) << o.failure.value_or("");
  EXPECT_EQ(*o.text, "hello, world\n");
  ASSERT_FALSE(o.progress.empty());
  // "hello, world" is 12 characters and the newline is the thirteenth.
  EXPECT_EQ(o.progress.back().bytesLoaded, 13u);
}

TEST_F(WebClientTest, BytesReportRisingProgressUpToTheWhole) {
  WebClient web(loop_);
  std::optional<Bytes> body;
  std::vector<Progress> progress;
  BytesHandlers h;
  h.onComplete = [&](Bytes b) { body = std::move(b); };
  h.onProgress = [&](const Progress& p) { progress.push_back(p); };
  web.fetchBytes(url("/big.bin"), h);
  ASSERT_TRUE(loop_.waitIdle(10s));
  ASSERT_TRUE(body);
  EXPECT_EQ(std::string(body->begin(), body->end()), patterned(1 << 20));
  ASSERT_FALSE(progress.empty());
  // Starts at 1 so that each report has a predecessor; equal neighbours are allowed, falling ones
  // are not.
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i].bytesLoaded, progress[i - 1].bytesLoaded);
  EXPECT_EQ(progress.back().bytesLoaded, 1u << 20);
  EXPECT_EQ(progress.back().bytesTotal, 1u << 20);
}

TEST_F(WebClientTest, XmlChildrenAndAttributesReadAsText) {
  WebClient web(loop_);
  std::optional<XmlDocument> doc;
  XmlHandlers h;
  h.onComplete = [&](XmlDocument d) { doc = std::move(d); };
  // For a static file nginx ignores the query, so this still serves news.xml.
  web.fetchXml(url("/news.xml?" + std::to_string(1234)), h);
  ASSERT_TRUE(loop_.waitIdle(10s));
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->rootName(), "news");
  EXPECT_EQ(doc->attribute("New", "id"), "5");
  EXPECT_EQ(doc->attribute("rgame1", "id"), "http://127.0.0.1/game-one");
  EXPECT_EQ(doc->attribute("rgame2", "id"), "");
  EXPECT_EQ(doc->attribute("rgame3", "id"), "") << "a missing child reads as empty text";
  EXPECT_EQ(doc->attribute("New", "other"), "") << "a missing attribute reads as empty text";
  EXPECT_EQ(doc->childText("note"), "text inside");
}

TEST_F(WebClientTest, FailuresAreReportedNotDelivered) {
  struct Case {
    std::string address;
    // A fragment of the message. "onnect" and "imeout" lack their first letter so that either
    // capitalisation matches.
    std::string mustMention;
    RequestOptions options = DefaultRequestOptions();
  };
  RequestOptions small = DefaultRequestOptions();
  // 64 * 1024 is the 65536 that the expected messages name.
  small.maxBytes = 64 * 1024;
  RequestOptions impatient = DefaultRequestOptions();
  // At 20 KiB/s, 300 ms is far too short for the 1 MiB file, so this request must run into its
  // time limit.
  impatient.totalTimeoutMs = 300;
  std::vector<Case> cases = {
      {url("/absent.txt"), "404"},
      {"http://127.0.0.1:" + std::to_string(testing::freeLoopbackPort()) + "/x", "onnect"},
      {url("/big.bin"), "larger than 65536", small},     // length announced: refused at once
      {url("/gz/big.txt"), "larger than 65536", small},  // compressed, no length: cut off while arriving
      {url("/slow/big.bin"), "imeout", impatient},
      {"file:///etc/passwd", "only http and https"},
      {"ftp://127.0.0.1/x", "only http and https"},
      {"http:///nohost", "only http and https"},
  };
  WebClient web(loop_);
  // Sized before the first request because record() keeps references to the elements; growing the
  // vector later would leave them dangling.
  std::vector<Outcome> outcomes(cases.size());
  // All requests are started on one client before any result is read, so this also checks that
  // each failure reaches its own handlers.
  for (std::size_t i = 0; i < cases.size(); ++i) web.fetchText(cases[i].address, record(outcomes[i]), {}, cases[i].options);
  ASSERT_TRUE(loop_.waitIdle(20s));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].address);
    EXPECT_FALSE(outcomes[i].text);
    ASSERT_TRUE(outcomes[i].failure);
    EXPECT_NE(outcomes[i].failure->find(cases[i].mustMention), std::string::npos) << *outcomes[i].failure;
  }
}

TEST_F(WebClientTest, BrokenXmlIsAFailure) {
  WebClient web(loop_);
  bool completed = false;
  std::optional<std::string> failure;
  XmlHandlers h;
  h.onComplete = [&](XmlDocument) { completed = true; };
  h.onFailure = [&](const std::string& m) { failure = m; };
  web.fetchXml(url("/broken.xml"), h);
  // Plain text served with success is still a failure for an XML request. Both requests share the
  // handlers, so `failure` holds the message that came last.
  web.fetchXml(url("/hello.txt"), h);
  ASSERT_TRUE(loop_.waitIdle(10s));
  EXPECT_FALSE(completed);
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("XML"), std::string::npos);
}

// The slow file takes about 50 s to send, so an idle queue well before that means the transfer
// was aborted rather than finished.
TEST_F(WebClientTest, AnEndedOwnerCancelsTheTransferAndGetsNothing) {
  WebClient web(loop_);
  Lifetime requester;
  bool delivered = false;
  int progressSeen = 0;
  BytesHandlers h;
  h.onComplete = [&](Bytes) { delivered = true; };
  h.onFailure = [&](const std::string&) { delivered = true; };
  h.onProgress = [&](const Progress&) {
    ++progressSeen;
    // The owner ends inside its own progress handler. From then on neither further progress nor
    // completion nor failure may arrive, hence the count of exactly 1 below.
    requester.end();
  };
  web.fetchBytes(url("/slow/big.bin"), h, requester.owner());
  // 15 s is well below the sending time of the slow file, so this wait succeeds only if the
  // transfer is dropped.
  ASSERT_TRUE(loop_.waitIdle(15s));
  EXPECT_FALSE(delivered);
  EXPECT_EQ(progressSeen, 1) << "progress posted before the owner ended is dropped too";
}

TEST_F(WebClientTest, ClosingTheClientAbortsWhatIsInFlight) {
  bool delivered = false;
  {
    // The inner scope destroys the client while both transfers are running; `delivered` lives
    // outside it because the handlers refer to it and it is read afterwards.
    WebClient web(loop_);
    BytesHandlers h;
    h.onComplete = [&](Bytes) { delivered = true; };
    h.onFailure = [&](const std::string&) { delivered = true; };
    web.fetchBytes(url("/slow/big.bin"), h);
    web.fetchBytes(url("/slow/big.bin"), h);
  }
  EXPECT_EQ(loop_.inFlight(), 0u);
  // Runs whatever might still be queued, so a late delivery would show up in `delivered`.
  loop_.runPending();
  EXPECT_FALSE(delivered);
}

// The web client's library as a test sets it: how often it was asked for, and what it gives.
int gCurlAsked = 0;
// Handed to a client in place of its usual library source. The null result plays a machine without
// libcurl, and the global counter lets a plain function report its calls; each test using it
// resets the counter first.
const CurlLibrary* noCurl() {
  ++gCurlAsked;
  return nullptr;
}

TEST(WebClientLibrary, AClientLoadsNothingUntilItsFirstRequest) {
  gCurlAsked = 0;
  TaskQueue loop;
  { WebClient web(loop, noCurl); }
  EXPECT_EQ(gCurlAsked, 0);
}

TEST(WebClientLibrary, WithoutLibcurlEveryRequestFailsOnTheLoopAsANetworkFailureWould) {
  gCurlAsked = 0;
  TaskQueue loop;
  WebClient web(loop, noCurl);
  Outcome text, xml;
  web.fetchText("http://127.0.0.1/hello.txt", record(text));
  XmlHandlers h;
  // Completion leaves a marker text, so the loop below can check the XML request exactly like the
  // text one.
  h.onComplete = [&](XmlDocument) { xml.text = "delivered"; };
  h.onFailure = [&](const std::string& m) { xml.failure = m; };
  web.fetchXml("https://127.0.0.1/news.xml", h);
  EXPECT_FALSE(text.failure) << "a failure is delivered on the loop, never inside the call";
  ASSERT_TRUE(loop.waitIdle(10s));
  for (const Outcome* o : {&text, &xml}) {
    EXPECT_FALSE(o->text);
    ASSERT_TRUE(o->failure);
    EXPECT_NE(o->failure->find("libcurl"), std::string::npos) << *o->failure;
  }
  EXPECT_GE(gCurlAsked, 1);
}

TEST(WebClientLibrary, LoadingNamesTheLibraryThatIsMissing) {
  std::string why;
  EXPECT_EQ(loadCurlLibrary("libbrindlecove-no-such-curl.so.4", why), nullptr);
  EXPECT_NE(why.find("libbrindlecove-no-such-curl.so.4"), std::string::npos) << why;
  // A library that loads but is not libcurl: the first function it lacks is named.
  why.clear();
  // The maths library exists but exports no curl functions, so loading gets past opening it and
  // fails at the function lookup.
  EXPECT_EQ(loadCurlLibrary("libm.so.6", why), nullptr);
  EXPECT_NE(why.find("curl_global_init"), std::string::npos) << why;
  why.clear();
  // This part needs the real libcurl on the machine. The two members checked stand for the table
  // being filled in.
  auto system = loadCurlLibrary(kCurlSoname, why);
  ASSERT_NE(system, nullptr) << why;
  EXPECT_NE(system->easySetopt, nullptr);
  EXPECT_NE(system->multiCleanup, nullptr);
}

}  // namespace
}  // namespace bc::web
