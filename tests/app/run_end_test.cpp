/*
 * Tests the last steps of a run: endRun() deactivates the application and waits for the host's
 * pending writes until they finish, the time limit passes or the caller's check cuts the wait
 * short. Its result decides the exit code. The final test covers StoppableInput, a stream buffer
 * that gives no more lines once its predicate turns true.
 */
#include "app/lifecycle/run_end.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include "runtime/display/stage.h"
#include "runtime/host/game_host.h"
#include "runtime/loop/loop.h"

namespace bc::app {
namespace {

// A game whose saves stay in flight until told otherwise.
class SlowSaves : public GameHost {
 public:
  Status start(Stage&, Loop&) override { return {}; }
  DisplayObject* root() override { return nullptr; }
  Result<Value> field(std::string_view) override { return fail("none"); }
  Result<Value> flag(std::string_view) override { return fail("none"); }
  bool writesPending() const override { return pending; }
  bool pending = false;
};

struct EndFixture : ::testing::Test {
  Stage stage;
  Loop loop;
  SlowSaves host;
  int deactivations = 0;
  void SetUp() override {
    stage.application().addListener(AppEventType::Deactivate, "count", [this](bc::AppEvent&) { ++deactivations; });
  }
};

TEST_F(EndFixture, TheGameIsDeactivatedOnceMoreEvenWhenItAlreadyIsThenTheRunEnds) {
  stage.application().deactivate();  // the window lost focus earlier
  ASSERT_EQ(deactivations, 1);
  EXPECT_EQ(endRun(stage, loop, host), RunEnd::Saved);
  EXPECT_EQ(deactivations, 2);
  EXPECT_EQ(exitCode(RunEnd::Saved), 0);
}

TEST_F(EndFixture, ASaveThatFinishesWhileWaitingIsAwaited) {
  host.pending = true;
  // The save's completion comes back from a worker, as a file move's does.
  const WorkTicket ticket = loop.tasks().beginWork(WorkKind::Local);
  std::thread worker([this, ticket] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    loop.tasks().finishWork(ticket, [this] { host.pending = false; });
  });
  // A minute is far beyond the worker's 50 ms, so TimedOut here would mean the completion was
  // never seen.
  EXPECT_EQ(endRun(stage, loop, host, {}, std::chrono::seconds(60)), RunEnd::Saved);
  worker.join();
  EXPECT_FALSE(host.pending);
}

TEST_F(EndFixture, TheWaitIsBoundedAndASecondCloseCutsItShort) {
  host.pending = true;
  EXPECT_EQ(endRun(stage, loop, host, {}, std::chrono::milliseconds(50)), RunEnd::TimedOut);
  EXPECT_EQ(exitCode(RunEnd::TimedOut), 0);
  int asked = 0;
  // The check says no on its first call and yes on its second, so endRun() must ask repeatedly and
  // stop at the first yes, long before the minute is up.
  EXPECT_EQ(endRun(stage, loop, host, [&] { return ++asked >= 2; }, std::chrono::seconds(60)), RunEnd::CutShort);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(exitCode(RunEnd::CutShort), 1);
}

TEST(StoppableInput, GivesLinesUntilTheStopAndNothingAfterIt) {
  std::istringstream source("tap a\nwait 10\nquit");
  bool stop = false;
  StoppableInput input(source, [&] { return stop; });
  std::istream in(&input);
  std::vector<std::string> lines;
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  lines.push_back(line);
  // The source still holds two lines here. A buffer that had already handed over more than the
  // first would let "wait 10" through.
  stop = true;
  EXPECT_FALSE(std::getline(in, line)) << "a line after the stop: " << line;
  EXPECT_EQ(lines, (std::vector<std::string>{"tap a"}));

  std::istringstream whole("one\n\nthree");
  // An empty predicate never stops the input. The blank line arrives as an empty string, and the
  // last line arrives though no newline ends it.
  StoppableInput never(whole, {});
  std::istream all(&never);
  lines.clear();
  while (std::getline(all, line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "", "three"}));
}

}  // namespace
}  // namespace bc::app
