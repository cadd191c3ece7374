/*
 * Runs packages through a loader, a class domain and a task queue, then calls the symbol library
 * and document parsers directly. A load only starts when asked for, so these tests follow it with
 * waitIdle on the queue and only then read the results. Listeners leave those results in the
 * shared fixture's log, progress and root, while two globals carry what the root clip saw on its
 * first frame. The parser tests need no queue: they compare a fragment of the error text, or
 * inspect the looks that were built.
 */
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "runtime/display/text_field.h"
#include "runtime/package/class_domain.h"
#include "runtime/package/package_loader.h"
#include "runtime/task_queue.h"

namespace bc {
namespace {

// Tests below assert on this file's contents, such as a third price of 30 and a single sound, so
// an edit to it can change their expected values.
const std::filesystem::path kFixture = std::filesystem::path(BC_TEST_DATA_DIR) / "packages" / "Fixture_Ui.json";
const std::string kTinyPackage = R"({"name": "Tiny", "root": "R", "symbols": {"R": {}}})";

// These are globals because the clip is made from its registered class during the load, where a
// test has no chance to hand it a pointer.
int gRootFirstFrames = 0;
bool gRootHadParentOnFirstFrame = false;

// Reports through the globals above what its first frame saw. The registered name is what lets a
// package's JSON ask for this C++ class.
class FixtureRootClip : public MovieClip {
 protected:
  // The script has to be in place before frame 1 runs, and the first test's count of exactly 1
  // depends on that.
  void onSymbolApplied() override {
    addFrameScript(1, [this] {
      ++gRootFirstFrames;
      gRootHadParentOnFirstFrame = parent() != nullptr;
      // The first test expects a root that is not playing after the load, and this call is what
      // stops it.
      stop();
    });
  }
};

// Adds no behaviour: its distinct C++ type lets a dynamic_cast tell the registered class from a
// plain MovieClip.
class ShellOnlyThing : public MovieClip {};

// A file that cannot be opened yields an empty string, not an error, so a wrong path shows up only
// when the caller parses the text.
std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// GoogleTest builds a new fixture for each test, so log and progress start empty. Domains and
// loaders are locals of the test bodies and are therefore destroyed before the registry and queue
// held here.
struct Loading : ::testing::Test {
  ClassRegistry classes;
  TaskQueue queue;
  std::vector<std::string> log;
  std::vector<std::pair<std::size_t, std::size_t>> progress;
  MovieClipPtr root;

  Loading() {
    classes.add<FixtureRootClip>("FixtureRootClip");
    classes.add<ShellOnlyThing>("app.shell.ShellOnlyThing");
    // The counter outlives a single test when several run in one process, so without this reset it
    // would add up the loads of earlier tests.
    gRootFirstFrames = 0;
  }
  // Completions and failures go into one log, so its order is the order in which loads ended. The
  // lambdas capture the fixture and not the loader, which means several loaders passed here would
  // write to the same log and could not be told apart.
  void listen(PackageLoader& loader) {
    loader.addListener(LoadEventType::Progress, "p", [this](LoadEvent& e) { progress.push_back({e.bytesLoaded, e.bytesTotal}); });
    loader.addListener(LoadEventType::Complete, "c", [this](LoadEvent& e) {
      log.push_back("complete " + e.package->name);
      // Keeps the root reachable after the event is over; a failed load leaves the previous value
      // in place.
      root = e.root;
    });
    loader.addListener(LoadEventType::Failed, "f", [this](LoadEvent& e) { log.push_back("failed: " + e.error); });
  }
};

TEST_F(Loading, FixtureLoadsWithProgressAndCompletionThenClassesAreMadeByName) {
  ClassDomain domain(classes);
  // The small chunk forces several progress events. At one event for each chunk, a file of 600
  // bytes would report 256, 512 and 600.
  PackageLoader loader(domain, queue, PackageLoaderOptions{256});
  listen(loader);
  loader.load(kFixture);
  // Ten seconds is a limit, not a delay. ASSERT ends the test on a timeout, so the checks below do
  // not run on the results of an unfinished load.
  ASSERT_TRUE(queue.waitIdle(std::chrono::seconds(10)));

  ASSERT_EQ(log, (std::vector<std::string>{"complete Fixture_Ui"}));
  auto size = std::filesystem::file_size(kFixture);
  ASSERT_GT(progress.size(), 1u);  // one per 256-byte chunk
  // The last event has to report the whole file, with loaded equal to total.
  EXPECT_EQ(progress.back(), std::make_pair(static_cast<std::size_t>(size), static_cast<std::size_t>(size)));
  // Starts at 1 because each entry is compared with the one before; a repeated byte count would
  // fail as well as a falling one.
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i].first, progress[i - 1].first);

  // The root ran its first frame before anyone added it.
  ASSERT_TRUE(root);
  EXPECT_EQ(gRootFirstFrames, 1);
  EXPECT_FALSE(gRootHadParentOnFirstFrame);
  EXPECT_EQ(root->className(), "FixtureRootClip");
  EXPECT_FALSE(root->isPlaying());
  auto* panel = root->child<MovieClip>("panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->x(), 10);
  EXPECT_EQ(panel->look().shapes.size(), 1u);
  EXPECT_EQ(panel->look().captions.at(0)->text, "Panel");
  auto* field = panel->child<TextField>("_txt");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->maxChars(), 9);
  EXPECT_EQ(field->type(), TextFieldType::Input);
  // Must come after the frame 1 checks above, since moving the panel changes what look() returns:
  // one shape before, two after.
  panel->gotoAndStop(2);
  EXPECT_EQ(panel->look().shapes.size(), 2u);  // the look follows the frame

  // Rule 1: a class the package defines; two lookups give two objects.
  auto a = domain.getClass("fixture_panel_mc");
  auto b = domain.getClass("fixture_panel_mc");
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_NE(a.value(), b.value());
  // The name asked for and the symbol's name in the library are separate: this object answers to
  // both.
  EXPECT_EQ(a.value()->className(), "fixture_panel_mc");
  EXPECT_EQ(a.value()->symbolName(), "Panel");
  // Rule 2: a class only the game registers.
  auto shell = domain.getClass("app.shell.ShellOnlyThing");
  ASSERT_TRUE(shell.ok());
  EXPECT_EQ(shell.value()->className(), "app.shell.ShellOnlyThing");
  // Neither: an error, nothing made.
  auto none = domain.getClass("no_such_mc");
  EXPECT_FALSE(none.ok());
  // The message has to repeat the requested name, so that a failed lookup can be traced to its
  // caller.
  EXPECT_NE(none.error().find("no_such_mc"), std::string::npos);

  // Tables and sounds.
  auto pkg = domain.package("Fixture_Ui");
  ASSERT_TRUE(pkg);
  EXPECT_EQ(pkg->table("prices").at(2).asInt(), 30);
  EXPECT_EQ(pkg->sounds, (std::vector<std::string>{"fixture_click_2"}));
}

TEST_F(Loading, AForgottenPackageLoadsAgainAndItsClassesAreGoneMeanwhile) {
  ClassDomain domain(classes);
  PackageLoader loader(domain, queue);
  listen(loader);
  loader.load(kFixture);
  ASSERT_TRUE(queue.waitIdle(std::chrono::seconds(10)));
  auto kept = domain.getClass("fixture_button_mc");
  ASSERT_TRUE(kept.ok());

  // The result tells whether the package was there: true for the first call, false for the second,
  // which finds nothing left to remove.
  EXPECT_TRUE(domain.forget("Fixture_Ui"));
  EXPECT_FALSE(domain.forget("Fixture_Ui"));
  EXPECT_FALSE(domain.package("Fixture_Ui"));
  EXPECT_FALSE(domain.defines("fixture_button_mc"));
  EXPECT_EQ(kept.value()->className(), "fixture_button_mc");  // an object already made lives on

  // This second load also shows that forget released the class names, because a name still defined
  // by another package gets a load refused, as the next test shows.
  loader.load(kFixture);
  ASSERT_TRUE(queue.waitIdle(std::chrono::seconds(10)));
  EXPECT_TRUE(domain.package("Fixture_Ui"));
  EXPECT_TRUE(domain.getClass("fixture_button_mc").ok());
}

TEST_F(Loading, PackageThatRedefinesAClassIsRefusedAndTheDomainKeepsTheFirst) {
  ClassDomain domain(classes);
  PackageLoader loader(domain, queue);
  listen(loader);
  loader.load(kFixture);
  ASSERT_TRUE(queue.waitIdle(std::chrono::seconds(10)));

  auto doc = nlohmann::ordered_json::parse(readFile(kFixture));
  // Only the package name changes, so the copy still exports the first package's class names and
  // the clash is between classes, not between packages.
  doc["name"] = "Intruder";
  // An empty look makes the two buttons distinguishable: one shape means the first package's
  // button, none would mean the intruder's.
  doc["symbols"]["Button"]["look"] = nlohmann::ordered_json::array();
  std::string text = doc.dump();
  loader.loadFromBytes("Intruder", Bytes(text.begin(), text.end()));
  ASSERT_TRUE(queue.waitIdle(std::chrono::seconds(10)));
  // Entry 0 is the fixture's own completion, so the refusal is entry 1.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[1].find("is already defined by package 'Fixture_Ui'"), std::string::npos) << log[1];
  EXPECT_FALSE(domain.package("Intruder"));
  auto button = domain.getClass("fixture_button_mc");
  ASSERT_TRUE(button.ok());
  EXPECT_EQ(button.value()->look().shapes.size(), 1u);  // still the first package's
}

// One loader goes through a missing file, a broken document and a good file. The listeners are
// added once, so three log entries prove that neither failure removed them.
TEST_F(Loading, FailuresReachTheSameListenersOnRetry) {
  ClassDomain domain(classes);
  PackageLoader loader(domain, queue);
  listen(loader);
  loader.load(std::filesystem::path(BC_TEST_DATA_DIR) / "packages" / "Missing_Package.json");
  ASSERT_TRUE(queue.waitIdle(std::chrono::seconds(10)));
  // Valid JSON whose frame count is text, so the refusal comes from the symbol's rules and must
  // name both package and symbol.
  std::string bad = R"({"name": "Broken", "root": "R", "symbols": {"R": {"frames": "many"}}})";
  loader.loadFromBytes("Broken", Bytes(bad.begin(), bad.end()));
  ASSERT_TRUE(queue.waitIdle(std::chrono::seconds(10)));
  loader.load(kFixture);
  ASSERT_TRUE(queue.waitIdle(std::chrono::seconds(10)));
  ASSERT_EQ(log.size(), 3u);
  // For a load from disk the package name in the message is the file name without its extension.
  EXPECT_NE(log[0].find("failed: package 'Missing_Package': cannot read"), std::string::npos) << log[0];
  EXPECT_NE(log[1].find("package 'Broken', symbol 'R'"), std::string::npos) << log[1];
  EXPECT_EQ(log[2], "complete Fixture_Ui");
}

TEST_F(Loading, LoaderGoneBeforeTheWorkArrivesDeliversNothing) {
  ClassDomain domain(classes);
  {
    // The inner scope destroys the loader right after load, before this test has let the queue
    // deliver anything.
    PackageLoader loader(domain, queue);
    listen(loader);
    loader.load(kFixture);
  }
  ASSERT_TRUE(queue.waitIdle(std::chrono::seconds(10)));
  EXPECT_TRUE(log.empty());
}

// Loads of every loader share one thread: they finish in the order they were started, whichever
// is quicker, and each loader hears only its own.
TEST_F(Loading, LoadsOfSeveralLoadersFinishInTheOrderTheyWereStarted) {
  ClassDomain domain(classes);
  // Small chunks give the first load more steps than the second, so Tiny would be likely to finish
  // first if the two ran side by side.
  PackageLoader slow(domain, queue, PackageLoaderOptions{256});
  PackageLoader quick(domain, queue);
  listen(slow);
  // Uses its own prefix instead of listen(), so that each log line shows which loader heard the
  // event.
  quick.addListener(LoadEventType::Complete, "c", [&](LoadEvent& e) { log.push_back("quick complete " + e.package->name); });
  slow.load(kFixture);
  quick.loadFromBytes("Tiny", Bytes(kTinyPackage.begin(), kTinyPackage.end()));
  ASSERT_TRUE(queue.waitIdle(std::chrono::seconds(10)));
  EXPECT_EQ(log, (std::vector<std::string>{"complete Fixture_Ui", "quick complete Tiny"}));
  EXPECT_FALSE(progress.empty());
}

// A load started while the loader's last one has not finished replaces it: only the new one is
// heard, whether the old one was still waiting for the thread or already running.
TEST_F(Loading, ALoadStartedBeforeTheLastOneFinishedIsTheOnlyOneHeard) {
  ClassDomain domain(classes);
  PackageLoader other(domain, queue, PackageLoaderOptions{256});
  PackageLoader loader(domain, queue);
  listen(loader);
  // Repeated because the thread's timing differs between rounds: the replaced load may be still
  // waiting in one and already running in another.
  for (int round = 0; round < 3; ++round) {
    log.clear();
    progress.clear();
    other.load(kFixture);  // keeps the thread busy, so the next loads may have to wait
    loader.load(kFixture);
    // Replaces the fixture load started on the line above, before this test has run the queue in
    // between.
    loader.loadFromBytes("Tiny", Bytes(kTinyPackage.begin(), kTinyPackage.end()));
    EXPECT_TRUE(loader.busy());
    ASSERT_TRUE(queue.waitIdle(std::chrono::seconds(10)));
    EXPECT_FALSE(loader.busy());
    EXPECT_EQ(log, (std::vector<std::string>{"complete Tiny"})) << "round " << round;
    // Exactly one pair is allowed, Tiny's full size. A progress event from the replaced fixture
    // load would add another, while `other` has no listeners and cannot add any.
    EXPECT_EQ(progress, (std::vector<std::pair<std::size_t, std::size_t>>{{kTinyPackage.size(), kTinyPackage.size()}}));
    // Both packages leave the domain so that the next round can load the same names again.
    EXPECT_TRUE(domain.forget("Tiny"));
    domain.forget("Fixture_Ui");
  }
}

// Loaders that end while their loads wait behind another's, or while they run, leave nothing
// behind: the other loads complete, the queue comes to rest, and no event reaches a dead loader.
TEST_F(Loading, LoadersEndingWhileTheirLoadsWaitOrRunLeaveTheOthersWhole) {
  ClassDomain domain(classes);
  PackageLoader kept(domain, queue, PackageLoaderOptions{256});
  listen(kept);
  // Events may reach `gone` while it lives (its load can finish before the queue runs, at any
  // speed of the thread); none may once it has begun to end.
  int heardByGone = 0;
  // Marks the moment from which events count as wrong; it is cleared before each new loader is
  // made.
  bool goneEnding = false;
  for (int round = 0; round < 4; ++round) {
    kept.load(kFixture);
    {
      goneEnding = false;
      PackageLoader gone(domain, queue, PackageLoaderOptions{256});
      // Adding the bool counts an event only when the flag is set: 0 while the loader lives, 1
      // once it has begun to end.
      gone.addListener(LoadEventType::Progress, "p", [&](LoadEvent&) { heardByGone += goneEnding; });
      gone.addListener(LoadEventType::Complete, "c", [&](LoadEvent&) { heardByGone += goneEnding; });
      const std::string text = R"({"name": "Gone)" + std::to_string(round) + R"(", "root": "R", "symbols": {"R": {}}})";
      // Each round uses a name of its own, Gone0 to Gone3, so a package that did reach the domain
      // does not stand in the way of the next round.
      gone.loadFromBytes("Gone" + std::to_string(round), Bytes(text.begin(), text.end()));
      // Rounds 1 and 3 run the queue first, so the loader may end with some of its events
      // delivered; rounds 0 and 2 end it without that.
      if (round % 2 == 1) queue.runPending();
      // Set as the last statement of the scope, so that the destructor, which runs at the closing
      // brace, already counts as ending.
      goneEnding = true;
    }
    ASSERT_TRUE(queue.waitIdle(std::chrono::seconds(10)));
    // Abandoned loads have to be counted out too, or the queue would still report work in flight.
    EXPECT_EQ(queue.inFlight(), 0u);
    domain.forget("Fixture_Ui");
  }
  EXPECT_EQ(heardByGone, 0);
  EXPECT_EQ(log, (std::vector<std::string>(4, "complete Fixture_Ui")));
}

TEST_F(Loading, APackageCannotPutASymbolInPlaceOfAClassOfTheGame) {
  ClassDomain domain(classes);
  PackageLoader loader(domain, queue);
  listen(loader);
  // A downloaded level that exports a name the game registers, from a data symbol of its own.
  std::string shadow = R"({"name": "Shadow", "root": "R", "symbols": {"R": {},
      "Fake": {"export": "app.shell.ShellOnlyThing", "look": [{"rect": [0, 0, 5, 5]}]}}})";
  loader.loadFromBytes("Shadow", Bytes(shadow.begin(), shadow.end()));
  ASSERT_TRUE(queue.waitIdle(std::chrono::seconds(10)));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("symbol 'Fake': class 'app.shell.ShellOnlyThing' is a class of the game"), std::string::npos)
      << log[0];
  // The refusal covers the whole package: its valid root symbol does not get into the domain
  // either.
  EXPECT_FALSE(domain.package("Shadow"));
  auto made = domain.getClass("app.shell.ShellOnlyThing");
  ASSERT_TRUE(made.ok());
  // The class name alone would not prove this, since a data symbol exported under the same name
  // could report it too; the C++ type can.
  EXPECT_NE(dynamic_cast<ShellOnlyThing*>(made.value().get()), nullptr) << "still the game's class";

  // Linking to that very class only gives the game's class a look: that is allowed.
  std::string dressed = R"({"name": "Dressed", "root": "R", "symbols": {"R": {},
      "Thing": {"class": "app.shell.ShellOnlyThing", "export": "app.shell.ShellOnlyThing", "look": [{"rect": [0, 0, 5, 5]}]}}})";
  loader.loadFromBytes("Dressed", Bytes(dressed.begin(), dressed.end()));
  ASSERT_TRUE(queue.waitIdle(std::chrono::seconds(10)));
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], "complete Dressed");
  auto dressedThing = domain.getClass("app.shell.ShellOnlyThing");
  ASSERT_TRUE(dressedThing.ok());
  EXPECT_NE(dynamic_cast<ShellOnlyThing*>(dressedThing.value().get()), nullptr);
  // Together with the cast above this shows both halves in one object: the type comes from the
  // registry, the shape from the package.
  EXPECT_EQ(dressedThing.value()->look().shapes.size(), 1u);
}

// Opening a FIFO for reading normally blocks until a writer appears, which would hold up the
// thread that all loads share.
TEST_F(Loading, AFifoInPlaceOfThePackageFileFailsAtOnce) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bc-package-fifo-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Keeps the fixture's file name, so the expected error names package 'Fixture_Ui'.
  const std::filesystem::path fifo = dir / "Fixture_Ui.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ClassDomain domain(classes);
  PackageLoader loader(domain, queue);
  listen(loader);
  loader.load(fifo);
  // The result is stored and asserted only later, because the worker has to be released and the
  // directory removed even when the wait fails.
  const bool idle = queue.waitIdle(std::chrono::seconds(10));
  if (!idle) {
    // Unblock the worker so the test can end: it was waiting for a writer.
    int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    // A non-blocking open for writing fails at once when nobody is reading, hence the check. When
    // it succeeds, closing it gives the reader an end of file.
    if (fd >= 0) ::close(fd);
  }
  // The second wait happens only after a timeout, to let the released worker finish.
  ASSERT_TRUE(idle || queue.waitIdle(std::chrono::seconds(10)));
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(idle) << "the load waited on the FIFO";
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("failed: package 'Fixture_Ui': cannot read"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("not a regular file"), std::string::npos) << log[0];
}

// A library whose look items each start one frame later: every frame shows other items, so each
// needs a look of its own, and copies of the items would grow with the square of their number.
std::string staircase(int items) {
  // Item i covers frames i to the last. staircase(3) yields the spans [1, 3], [2, 3] and [3, 3],
  // so its frames show 1, 2 and 3 items, 6 entries in all; n items give n(n+1)/2.
  std::string look;
  for (int i = 1; i <= items; ++i) {
    look += (i > 1 ? "," : "");
    look += R"({"rect": [0, 0, 10, 10], "fill": "#336699", "frames": [)" + std::to_string(i) + ", " +
            std::to_string(items) + "]}";
  }
  return R"({"S": {"frames": )" + std::to_string(items) + R"(, "look": [)" + look + "]}}";
}

// Large blocks can be mapped outside the ordinary heap, so hblkhd is added to uordblks; without
// it, big arrays could go uncounted. The figure covers the whole process, so only a difference
// between two calls is useful.
std::size_t heapInUse() {
  struct mallinfo2 m = ::mallinfo2();
  return m.uordblks + m.hblkhd;
}

TEST(SymbolLibraryLooks, FramesShareTheirItemsAndTheLooksOfALibraryAreBounded) {
  ClassRegistry classes;
  // About 400 KB that would make 32 million copies: refused at once.
  const std::string hostile = staircase(8000);
  // Guards the premise that a modest text asks for a huge result: 8000 items give 8000 * 8001 / 2
  // = 32,004,000 entries.
  ASSERT_GT(hostile.size(), 380'000u);
  auto refused = SymbolLibrary::parse("pkg", nlohmann::ordered_json::parse(hostile), classes);
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().find("symbol 'S': the frames' looks show more than"), std::string::npos) << refused.error();

  // Just inside the bound: about a million look entries, each a shared item, not a copy.
  const auto doc = nlohmann::ordered_json::parse(staircase(1400));
  // Taken after the document is parsed, so the JSON tree's own memory stays out of the difference.
  const std::size_t before = heapInUse();
  auto lib = SymbolLibrary::parse("pkg", doc, classes);
  // The library is still alive here, so this measures what it keeps, not what parsing needed only
  // for a while.
  const std::size_t used = heapInUse() - before;
  ASSERT_TRUE(lib.ok()) << lib.error();
#if !defined(__SANITIZE_ADDRESS__)
  // The limit is 52,428,800 bytes for 1400 * 1401 / 2 = 980,700 entries, about 53 bytes each: room
  // for a reference to a shared item, with little to spare for copies.
  EXPECT_LT(used, std::size_t{50} << 20) << "bytes held by the library";
#else
  (void)used;  // the sanitizer's allocator keeps its own counts
#endif
  const SymbolDef& s = lib.value()->symbols().at("S");
  ASSERT_EQ(s.frameLooks.size(), 1400u);
  EXPECT_EQ(s.frameLooks[0]->shapes.size(), 1u);
  EXPECT_EQ(s.frameLooks[1399]->shapes.size(), 1400u);
  // Compares the pointers, not the contents: the first and last frame must refer to the same
  // object.
  EXPECT_EQ(s.frameLooks[0]->shapes[0], s.frameLooks[1399]->shapes[0]) << "one copy of the item for every frame";

  // Frames that show the same items share their look; the items keep their drawing order.
  auto spans = SymbolLibrary::parse("pkg", nlohmann::ordered_json::parse(R"({"T": {"frames": 6, "look": [
      {"rect": [0, 0, 1, 1], "frames": [2, 5]}, {"caption": "c", "box": [0, 0, 1, 1], "frames": 4},
      {"ellipse": [0, 0, 2, 2]}]}})"), classes);
  ASSERT_TRUE(spans.ok()) << spans.error();
  const auto& looks = spans.value()->symbols().at("T").frameLooks;
  std::vector<std::string> seen;
  for (const auto& l : looks) seen.push_back(std::to_string(l->shapes.size()) + "/" + std::to_string(l->captions.size()));
  // Each entry is shapes/captions for one frame. The ellipse has no span and shows on all six, the
  // rectangle joins it on 2 to 5, and the caption's single number means frame 4 alone, giving 2/1
  // there.
  EXPECT_EQ(seen, (std::vector<std::string>{"1/0", "2/0", "2/0", "2/1", "2/0", "1/0"}));
  // Indexes start at 0, so these are frames 2 and 3, which must share one look object; the caption
  // gives frame 4 a different one.
  EXPECT_EQ(looks[1], looks[2]);
  EXPECT_NE(looks[2], looks[3]);
  // The rectangle stays first because the document lists it first, although the ellipse is on more
  // frames.
  EXPECT_EQ(looks[1]->shapes[0]->kind, ShapeKind::Rect);
  EXPECT_EQ(looks[1]->shapes[1]->kind, ShapeKind::Ellipse);
  EXPECT_EQ(looks[0]->shapes[0], looks[5]->shapes[0]);
}

// Validation: each broken library is refused with a message naming package and symbol.
TEST(SymbolLibraryValidation, BrokenLibrariesAreClearErrors) {
  ClassRegistry classes;
  classes.add<FixtureRootClip>("Known");
  // A registered class that is not a MovieClip, needed to reach the "not a clip class" error
  // instead of the "unknown class" one.
  classes.add<TextField>("NotAClip");
  struct Case {
    const char* what;
    const char* symbols;
    const char* message;
  };
  // In the duplicate case the spans [1, 2] and [2, 4] meet on frame 2, the frame its message
  // names. In the last case each level holds ten of the one below, so L4 builds about 11,000
  // objects and L5 about 111,000, which makes L5 the first to pass the limit of 100,000.
  std::vector<Case> cases = {
      {"unknown symbol", R"({"A": {"children": [{"name": "x", "symbol": "Nope"}]}})", "symbol 'A': child 'x' shows unknown symbol 'Nope'"},
      {"unknown class", R"({"A": {"class": "Ghost"}})", "symbol 'A': unknown class 'Ghost'"},
      {"class that is no clip", R"({"A": {"class": "NotAClip"}})", "symbol 'A': class 'NotAClip' is not a clip class"},
      {"span past the end", R"({"B": {}, "A": {"frames": 3, "children": [{"name": "x", "symbol": "B", "frames": [2, 4]}]}})", "symbol 'A': child 1 'x': bad frame span"},
      {"span backwards", R"({"B": {}, "A": {"frames": 3, "children": [{"name": "x", "symbol": "B", "frames": [3, 2]}]}})", "bad frame span"},
      {"frame 0", R"({"B": {}, "A": {"frames": 3, "children": [{"name": "x", "symbol": "B", "frames": 0}]}})", "bad frame span"},
      {"duplicate name on one frame", R"({"B": {}, "A": {"frames": 4, "children": [{"name": "x", "symbol": "B", "frames": [1, 2]}, {"name": "x", "symbol": "B", "frames": [2, 4]}]}})", "symbol 'A': two children named 'x' on frame 2"},
      {"label off the timeline", R"({"A": {"frames": 2, "labels": {"far": 3}}})", "symbol 'A': label 'far' is on no frame"},
      {"contains itself", R"({"A": {"children": [{"name": "b", "symbol": "B"}]}, "B": {"children": [{"name": "a", "symbol": "A"}]}})", "contains itself"},
      {"bad colour", R"({"A": {"look": [{"rect": [0, 0, 1, 1], "fill": "red"}]}})", "symbol 'A': look item 1: \"fill\" must be"},
      {"not an object", R"({"A": 7})", "symbol 'A': the definition is not an object"},
      {"picture without a box", R"({"A": {"look": [{"picture": "x"}]}})", "symbol 'A': look item 1: \"box\" must be"},
      {"empty picture", R"({"A": {"look": [{"picture": "", "box": [0, 0, 1, 1]}]}})", "look item 1: \"picture\" must be a glyph"},
      {"picture alpha out of range", R"({"A": {"look": [{"picture": "x", "box": [0, 0, 1, 1], "alpha": 2}]}})", "\"alpha\" must be 0 to 1"},
      {"picture fallback not text", R"({"A": {"look": [{"picture": "x", "box": [0, 0, 1, 1], "fallback": 3}]}})", "\"fallback\" must be text"},
      {"children that multiply without bound",
       R"({"L0": {}, "L1": {"children": [{"symbol": "L0"}, {"symbol": "L0"}, {"symbol": "L0"}, {"symbol": "L0"}, {"symbol": "L0"}, {"symbol": "L0"}, {"symbol": "L0"}, {"symbol": "L0"}, {"symbol": "L0"}, {"symbol": "L0"}]},
           "L2": {"children": [{"symbol": "L1"}, {"symbol": "L1"}, {"symbol": "L1"}, {"symbol": "L1"}, {"symbol": "L1"}, {"symbol": "L1"}, {"symbol": "L1"}, {"symbol": "L1"}, {"symbol": "L1"}, {"symbol": "L1"}]},
           "L3": {"children": [{"symbol": "L2"}, {"symbol": "L2"}, {"symbol": "L2"}, {"symbol": "L2"}, {"symbol": "L2"}, {"symbol": "L2"}, {"symbol": "L2"}, {"symbol": "L2"}, {"symbol": "L2"}, {"symbol": "L2"}]},
           "L4": {"children": [{"symbol": "L3"}, {"symbol": "L3"}, {"symbol": "L3"}, {"symbol": "L3"}, {"symbol": "L3"}, {"symbol": "L3"}, {"symbol": "L3"}, {"symbol": "L3"}, {"symbol": "L3"}, {"symbol": "L3"}]},
           "L5": {"children": [{"symbol": "L4"}, {"symbol": "L4"}, {"symbol": "L4"}, {"symbol": "L4"}, {"symbol": "L4"}, {"symbol": "L4"}, {"symbol": "L4"}, {"symbol": "L4"}, {"symbol": "L4"}, {"symbol": "L4"}]}})",
       "symbol 'L5': an instance would build more than 100000 objects"},
  };
  // Each text must itself be valid JSON, because this parse throws on a syntax error; what is
  // under test is the library's own rules.
  for (const auto& c : cases) {
    auto lib = SymbolLibrary::parse("pkg", nlohmann::ordered_json::parse(c.symbols), classes);
    ASSERT_FALSE(lib.ok()) << c.what;
    EXPECT_NE(lib.error().find("package 'pkg'"), std::string::npos) << c.what << ": " << lib.error();
    EXPECT_NE(lib.error().find(c.message), std::string::npos) << c.what << ": " << lib.error();
  }
  // The same names on frames that do not meet are fine.
  auto ok = SymbolLibrary::parse("pkg", nlohmann::ordered_json::parse(
      R"({"B": {}, "A": {"frames": 4, "children": [{"name": "x", "symbol": "B", "frames": [1, 2]}, {"name": "x", "symbol": "B", "frames": [3, 4]}]}})"), classes);
  EXPECT_TRUE(ok.ok()) << (ok.ok() ? "" : ok.error());
  // A picture is part of the look on its frames only, with its box, alpha and words.
  auto pic = SymbolLibrary::parse("pkg", nlohmann::ordered_json::parse(
      R"({"A": {"frames": 2, "look": [{"picture": "k", "box": [1, 2, 30, 40], "alpha": 0.5, "fallback": "key", "frames": 2}]}})"), classes);
  ASSERT_TRUE(pic.ok()) << pic.error();
  auto a = (*pic)->find("A");
  ASSERT_NE(a, nullptr);
  // Index 0 is frame 1, where the picture's span of frame 2 leaves nothing to show.
  EXPECT_TRUE(a->frameLooks.at(0)->pictures.empty());
  ASSERT_EQ(a->frameLooks.at(1)->pictures.size(), 1u);
  // The reference points into the look held by the parsed library, so it stays valid only while
  // that library is alive.
  const Picture& p = *a->frameLooks.at(1)->pictures[0];
  EXPECT_EQ(p.glyph, "k");
  EXPECT_EQ(p.box.width, 30);
  EXPECT_EQ(p.alpha, 0.5);
  EXPECT_EQ(p.fallback, "key");
}

TEST(PackageDocument, BadDocumentsAreRefusedByName) {
  ClassRegistry classes;
  struct Case {
    const char* what;
    // A std::string, since the last case joins its document together at run time.
    std::string doc;
    const char* message;
  };
  // The nested case closes all of its 100 brackets, so it is well-formed JSON and is refused for
  // its depth, not for its syntax.
  std::vector<Case> cases = {
      {"not JSON", "{\"name\": ", "not a JSON document"},
      {"another package's file", R"({"name": "Other", "root": "R", "symbols": {"R": {}}})", "the document is package 'Other'"},
      {"no root symbol", R"({"name": "P", "root": "Missing", "symbols": {"R": {}}})", "root symbol 'Missing' is not in the library"},
      {"tables nested without end", R"({"name": "P", "root": "R", "symbols": {"R": {}}, "tables": {"t": )" + std::string(100, '[') + std::string(100, ']') + "}}", "nest deeper"},
  };
  for (const auto& c : cases) {
    // The expected name is always "P" here, which is what makes the otherwise valid document named
    // "Other" a mismatch.
    auto p = parsePackage(c.doc, "P", classes);
    ASSERT_FALSE(p.ok()) << c.what;
    EXPECT_NE(p.error().find(c.message), std::string::npos) << c.what << ": " << p.error();
  }
}

}  // namespace
}  // namespace bc
