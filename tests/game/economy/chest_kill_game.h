// The game start and the start state shared by the chest kill writer and its test.
#pragma once

#include <chrono>
#include <memory>

#include "progress/save_files.h"
#include "progress/save_keys.h"
#include "progress/shell_state.h"
#include "runtime/loop/loop.h"
#include "runtime/storage/file_system.h"
#include "runtime/storage/storage_permission.h"

namespace bc::chestkill {

inline constexpr int kChestsAtStart = 20;
inline constexpr std::int32_t kCoinsAtStart = 1000;

// A game started over the data folder with the storage permission denied, its files read.
inline std::unique_ptr<SaveFiles> startGame(ShellState& state, storage::FileSystem& files, Loop& loop) {
  state.initFrame1();
  auto saves = std::make_unique<SaveFiles>(state, files);
  saves->onPerm(storage::kPermissionDenied);
  (void)loop.tasks().waitIdle(std::chrono::seconds(30));
  state.initFrame2();
  saves->readSaveFiles();
  return saves;
}

// 20 chests held in award order (slot i draws ordinal i), every active slot unlocked.
inline void writeStart(ShellState& state) {
  state.Arr = makeList();
  state.Arr->push(Value(""));
  for (int i = 0; i < kChestsAtStart; ++i) state.Arr->push(Value(1));
  state.FArr = makeList();
  state.FArr->push(Value(""));
  for (int k = 1; k <= kChestCount; ++k) state.FArr->push(Value(k));
  state.TotalBox = kChestCount;
  state.h = 0;
  state.totalCoins = kCoinsAtStart;
  state.totalGems = 0;
  state.treaOpen = {false, true, true, true, true};
  for (const char* key : {"Arr", "FArr", "TotalBox", "h", "tcoin", "totalGems", "treaOpen1", "treaOpen2", "treaOpen3",
                          "treaOpen4"}) {
    (void)writeKey(state, SaveRecord::PlayerState, key);
  }
}

}  // namespace bc::chestkill
