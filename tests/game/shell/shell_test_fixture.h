// A running outer clip for the shell's tests: the host over a stage and a loop on virtual time, the
// shipped packages of the build, fake device, rating and analytics services, the permission
// waiting for the test's answer, and a fresh data folder.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/stage.h"
#include "runtime/loop/loop.h"
#include "runtime/package/package_loader.h"
#include "services/analytics/analytics.h"
#include "services/device/device.h"
#include "services/rating/rating.h"
#include "shell/game_shell.h"
#include "shell/intro_clips.h"
#include "shell/shell_host.h"
#include "tests/runtime/storage/temp_folder.h"

namespace bc::testing {

inline std::filesystem::path builtPackages() { return std::filesystem::path(BC_BINARY_DIR) / "packages"; }
inline std::filesystem::path saveFixture(const std::string& name) {
  return std::filesystem::path(BC_TEST_DATA_DIR) / "saves" / name;
}

// One frame at the shell's 30 frames a second.
inline constexpr double kFrameMs = 1000.0 / 30;

class ShellFixture : public ::testing::Test {
 protected:
  // Starts the host; `configure` may change the options first.
  void start(const std::function<void(ShellHostOptions&)>& configure = {}) {
    ShellHostOptions options;
    options.settings.dataFolder = dir.path().string();
    options.packagesFolder = builtPackages();
    options.permission = storage::PermissionAnswer::Ask;
    options.services.device = &device;
    options.services.rating = &rating;
    options.services.analytics = &analytics;
    options.fatal = [this](const std::string& message) { fatalMessages.push_back(message); };
    if (configure) configure(options);
    host.reset();  // a restart: the last run's shell leaves the stage first
    host = std::make_unique<ShellHost>(std::move(options));
    if (!stageTicks_) loop.addFrameHook([this] { stage.tickFrame(); }, lifetime.owner(), FrameOrder::kStage);
    stageTicks_ = true;
    Status started = host->start(stage, loop);
    ASSERT_TRUE(started) << started.error();
  }

  // Waits (in real time) for the package loads and file moves, and delivers their events.
  void settle() { ASSERT_TRUE(loop.tasks().waitIdle(std::chrono::seconds(10))); }

  // Answers the permission and delivers the result with everything it starts.
  void answer(bool granted) {
    ASSERT_TRUE(host->permission(granted));
    settle();
  }

  // Advances past the logo to the preloader and lets the packages finish loading.
  void throughLogo() {
    loop.advance(99 * kFrameMs);
    ASSERT_EQ(label(), "preloader");
    settle();
  }

  // Puts a save file of the fixtures in the application storage folder.
  void oldFile(const std::string& fixture, const std::string& name) {
    std::filesystem::create_directories(dir.path() / "Local Store");
    std::filesystem::copy_file(saveFixture(fixture), dir.path() / "Local Store" / name);
  }

  GameShell& shell() { return *host->shell(); }
  std::string label() { return shell().currentLabel(); }
  int revealFrame() {
    auto* reveal = shell().child<PreloaderClip>("revealGame");
    return reveal ? reveal->currentFrame() : 0;
  }

  storage::testing::TempFolder dir;
  Stage stage{DefaultStageOptions()};
  Loop loop{DefaultLoopSettings()};
  services::FakeDevice device;
  services::FakeRating rating;
  services::FakeAnalytics analytics;
  std::vector<std::string> fatalMessages;
  Lifetime lifetime;
  std::unique_ptr<ShellHost> host;

 private:
  bool stageTicks_ = false;
};

}  // namespace bc::testing
