// Opens chests one after another until it is killed: the game side of the chest kill test. It
// runs the chests over the real save files of a data folder (storage permission denied: the
// application storage), as a restarted game would find them.
//
// usage: chest_kill_writer init <folder>   writes the start: 20 chests held, all unlocked, 1000 coins
//        chest_kill_writer open <folder>   resumes from the files and opens slot 1 until none is held
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "economy/economy_host.h"
#include "economy/treasure_chests.h"
#include "economy/wallet.h"
#include "progress/save_files.h"
#include "progress/save_keys.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"
#include "runtime/storage/file_system.h"
#include "tests/game/economy/chest_kill_game.h"

namespace bc {
namespace {

struct Saves : EconomyHost, ChestHost {
  Saves(SaveFiles& files, Loop& loop) : files_(files), loop_(loop) {}
  Status SaveData() override {
    files_.SaveData();
    return files_.lastWrite(SaveRecord::PlayerState);
  }
  Status storeData1() override {
    files_.storeData1(nullptr);
    return files_.lastWrite(SaveRecord::GameData);
  }
  int shellFrame() const override { return 12; }
  bool levelAttached() const override { return false; }
  CommonCode* commonCode() override { return nullptr; }
  std::string levelEngineLabel() const override { return ""; }
  std::shared_ptr<DisplayContainer> earnPanel() override { return nullptr; }
  std::shared_ptr<DisplayContainer> levelHud() override { return nullptr; }
  std::shared_ptr<MovieClip> missionList() override { return nullptr; }
  std::shared_ptr<SlidingPopup> messagePopup() override { return nullptr; }
  std::weak_ptr<DisplayObject> attachedLevel() const override { return {}; }
  void recall_Supfun() override {}
  void btnSoundFun() override {}
  void openInBrowser(std::string_view) override {}
  void levelEvent(std::string_view, int, std::optional<std::int64_t>) override {}
  void displayIncentivizedAd() override {}
  void postFun() override {}
  void earnPanelClosed() override {}
  void blockPointerInput(bool) override {}
  TweenEngine& tweens() override { return loop_.tweens(); }
  std::string screenLabel() const override { return "TreasureBg"; }
  void showScreen(std::string_view label) override {
    if (label == "imageBg" && chests) chests->CoinTakenFun();
  }
  std::shared_ptr<MovieClip> chestScreen() override { return nullptr; }
  std::shared_ptr<TreGet_mc> chestPopup() override { return nullptr; }
  void TimePopUp() override {}
  void scheduleChestNotification(const ChestNotice&) override {}
  void cancelChestNotification(int) override {}

  TreasureChests* chests = nullptr;

 private:
  SaveFiles& files_;
  Loop& loop_;
};

}  // namespace
}  // namespace bc

int main(int argc, char** argv) {
  using namespace bc;
  if (argc != 3 || (std::string(argv[1]) != "init" && std::string(argv[1]) != "open")) {
    std::fprintf(stderr, "usage: chest_kill_writer init|open <folder>\n");
    return 64;
  }
  log::ScopedSink quiet{[](log::Level, std::string_view) {}};
  Loop loop;
  storage::FileSystem files(storage::PathMap({argv[2], "brindlecove"}), loop.tasks());
  ShellState state;
  std::unique_ptr<SaveFiles> saves = chestkill::startGame(state, files, loop);
  Saves host(*saves, loop);
  Wallet wallet(state, loop, host);
  TreasureChests chests(state, loop, wallet, host);
  host.chests = &chests;

  if (std::string(argv[1]) == "init") {
    chestkill::writeStart(state);
    return host.SaveData().ok() ? 0 : 1;
  }
  while (chests.held() > 0) {
    if (!state.treaOpen[1]) {
      for (int k = 1; k <= TreasureChests::kActiveSlots; ++k) {
        state.treaOpen[static_cast<std::size_t>(k)] = true;
        (void)writeKey(state, SaveRecord::PlayerState, "treaOpen" + std::to_string(k));
      }
      if (!host.SaveData().ok()) return 1;
    }
    chests.onclickFun(1);
    loop.advance(TreasureChests::kSlideSeconds * 1000 + 100);
  }
  for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(50));
}
