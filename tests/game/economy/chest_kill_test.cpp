// Kills the game at random points while it opens chests, a few hundred times, and checks after
// every kill that the restarted game finds the state before an opening or after it, never a
// chest opened twice (its slot freed again with no reward) nor a reward lost (a chest freed
// without its coins and gems).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "economy/treasure_chests.h"
#include "tests/game/economy/chest_kill_game.h"
#include "tests/runtime/storage/temp_folder.h"

extern char** environ;

namespace bc {
namespace {

int run(const std::string& mode, const std::string& folder, double killAfterMs, std::mt19937& rng) {
  std::string program = BC_CHEST_KILL_WRITER;
  std::string m = mode, f = folder;
  char* argv[] = {program.data(), m.data(), f.data(), nullptr};
  pid_t pid = 0;
  if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
  if (killAfterMs >= 0) {
    std::uniform_real_distribution<double> delay(0, killAfterMs);
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(delay(rng)));
    ::kill(pid, SIGKILL);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

struct Found {
  int opened = 0;
  bool whole = false;
  std::string problem;
};

// What a restarted game finds, checked against the rewards of the chests opened so far.
Found restartAndCheck(const std::string& folder) {
  Loop loop;
  storage::FileSystem files(storage::PathMap({folder, "brindlecove"}), loop.tasks());
  ShellState state;
  auto saves = chestkill::startGame(state, files, loop);
  Found f;
  f.opened = state.h;
  std::int32_t coins = chestkill::kCoinsAtStart, gems = 0;
  for (int o = 1; o <= state.h; ++o) {
    coins += chestKindOf(o).coins;
    gems += chestKindOf(o).gems;
  }
  const int held = state.Arr ? static_cast<int>(state.Arr->size()) - 1 : -1;
  if (state.TotalBox != kChestCount - state.h) f.problem += " TotalBox " + std::to_string(state.TotalBox);
  if (held != chestkill::kChestsAtStart - state.h) f.problem += " held " + std::to_string(held);
  if (state.totalCoins != coins) f.problem += " coins " + std::to_string(state.totalCoins) + " not " + std::to_string(coins);
  if (state.totalGems != gems) f.problem += " gems " + std::to_string(state.totalGems) + " not " + std::to_string(gems);
  const int next = state.FArr && state.FArr->size() > 1 ? state.FArr->at(1).toInt32() : -1;
  if (state.h < chestkill::kChestsAtStart && next != state.h + 1) f.problem += " slot 1 draws " + std::to_string(next);
  f.whole = f.problem.empty();
  return f;
}

TEST(ChestKillTest, AKilledOpeningLeavesTheChestClosedOrOpenedAndPaidNeverHalfway) {
  storage::testing::TempFolder dir;
  const std::string folder = dir.path().string();
  std::mt19937 rng(20261231);
  ASSERT_EQ(run("init", folder, -1, rng), 0);
  ASSERT_TRUE(restartAndCheck(folder).whole);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  double windowMs = 20;
  int kills = 0, advanced = 0, lastOpened = 0;
  for (; kills < 200 && std::chrono::steady_clock::now() < deadline; ++kills) {
    const int status = run("open", folder, windowMs, rng);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;
    const Found f = restartAndCheck(folder);
    ASSERT_TRUE(f.whole) << "after kill " << kills << ":" << f.problem;
    ASSERT_GE(f.opened, lastOpened) << "an opened chest came back";
    if (f.opened > lastOpened) {
      ++advanced;
      windowMs = std::max(windowMs * 0.9, 10.0);
    } else {
      windowMs = std::min(windowMs * 1.5, 500.0);
    }
    lastOpened = f.opened;
    if (f.opened == chestkill::kChestsAtStart) {
      ASSERT_EQ(run("init", folder, -1, rng), 0);
      lastOpened = 0;
    }
  }
  std::printf("%d kills, %d after new openings, kill window %.0f ms\n", kills, advanced, windowMs);
  EXPECT_GE(kills, 30) << "too few kills within the time bound";
  EXPECT_GT(advanced, 0) << "no kill came after an opening";
}

}  // namespace
}  // namespace bc
