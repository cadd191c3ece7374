// build/brindlecove: the game in its window, or with --headless the driver on virtual time.
//   brindlecove [--headless] [--demo] [--data DIR] [--settings FILE] [--script FILE]
// --demo runs the driver's built-in demo room instead of the game (the driver's own tests).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/audio/mixer_audio.h"
#include "app/overlay/stage_overlay.h"
#include "app/audio/mixer_sound_backend.h"
#include "app/demo_host.h"
#include "app/driver/driver.h"
#include "app/driver/runtime_target.h"
#include "app/window/window_front_end.h"
#include "runtime/display/stage.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"
#include "runtime/settings/settings.h"
#include "shell/shell_host.h"

namespace {

constexpr int kUsageError = 2;

struct Args {
  bool headless = false;
  bool demo = false;
  std::string data, settings, script;
};

int usage(const std::string& why) {
  std::fprintf(stderr,
               "brindlecove: %s\nusage: brindlecove [--headless] [--demo] [--data DIR] [--settings FILE] [--script FILE]\n",
               why.c_str());
  return kUsageError;
}

// The shipped packages live in "packages" beside the binary.
std::filesystem::path packagesFolder(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path() / "packages";
}

// Start-up cannot go on: say why, and end the run with an error at once (from inside the loop).
[[noreturn]] void fatal(const std::string& message, bool window) {
  std::fprintf(stderr, "brindlecove: %s\n", message.c_str());
  if (window) bc::app::showErrorMessage("Brindlecove cannot start", message);
  std::fflush(nullptr);
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (a == "--headless") args.headless = true;
    else if (a == "--demo") args.demo = true;
    else if (a == "--data") { if (!value(args.data)) return usage("--data needs a folder"); }
    else if (a == "--settings") { if (!value(args.settings)) return usage("--settings needs a file"); }
    else if (a == "--script") { if (!value(args.script)) return usage("--script needs a file"); }
    else return usage("unknown argument " + a);
  }

  bc::Settings settings = bc::DefaultSettings();
  if (!args.settings.empty()) {
    auto loaded = bc::loadSettings(args.settings);
    if (!loaded) return usage(loaded.error());
    settings = *loaded;
  }
  if (!args.data.empty()) settings.dataFolder = args.data;

  if (args.headless) {
    // No display and no sound card on a test machine: SDL's dummy drivers, unless told otherwise.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }

  std::ifstream scriptFile;
  if (args.headless && !args.script.empty()) {
    scriptFile.open(args.script);
    if (!scriptFile) return usage("cannot read script " + args.script);
  }

  bc::StageOptions stageOptions = bc::DefaultStageOptions();
  stageOptions.frameRate = settings.frameRate > 0 ? settings.frameRate : stageOptions.frameRate;
  bc::Stage stage(stageOptions);
  bc::LoopSettings loopSettings = bc::DefaultLoopSettings();
  loopSettings.frameRate = stageOptions.frameRate;
  loopSettings.paceLocalWork = args.headless;  // virtual time never outruns local background work
  bc::Loop loop(loopSettings);
  loop.addFrameHook([&stage] { stage.tickFrame(); }, {}, bc::FrameOrder::kStage);

  auto audio = bc::app::MixerAudio::open();  // may be null: the game runs silent
  // Declared before the host: the host's desktop services draw on it until they go.
  std::unique_ptr<bc::app::StageOverlay> overlay;
  std::unique_ptr<bc::app::GameHost> host;
  bc::ShellHost* shellHost = nullptr;
  bc::app::MixerSoundBackend* mixer = nullptr;
  if (args.demo) {
    host = std::make_unique<bc::app::DemoHost>();
  } else {
    bc::ShellHostOptions options;
    options.settings = settings;
    options.packagesFolder = packagesFolder(argv[0]);
    if (!args.headless && audio) {
      auto backend = std::make_unique<bc::app::MixerSoundBackend>(*audio);
      mixer = backend.get();
      options.soundBackend = std::move(backend);
    } else {
      options.soundBackend = std::make_unique<bc::SilentSoundBackend>();
    }
    // Headless, the driver's `permission granted|denied` answers; in the window, the settings do.
    auto answer = bc::storage::parsePermissionAnswer(settings.storagePermission);
    if (!answer) return usage("storagePermission must be granted, denied or ask");
    options.permission = args.headless ? bc::storage::PermissionAnswer::Ask : *answer;
    const bool window = !args.headless;
    // In the window the placeholder ad videos and the share dialog are drawn over the stage;
    // headless runs have neither, so no scenario waits on a panel it did not ask for.
    if (window) {
      overlay = std::make_unique<bc::app::StageOverlay>(stage, loop);
      options.overlay = overlay.get();
    }
    // Headless, standard output is the driver's: what a stand-in shows the player goes beside the log.
    if (!window) options.notices = bc::services::printNotices(stderr);
    options.fatal = [window](const std::string& message) { fatal(message, window); };
    auto shell = std::make_unique<bc::ShellHost>(std::move(options));
    shellHost = shell.get();
    host = std::move(shell);
  }
  if (bc::Status started = host->start(stage, loop); !started) {
    std::fprintf(stderr, "brindlecove: %s\n", started.error().c_str());
    return 1;
  }
  if (mixer && shellHost) {
    // Sounds that finished by themselves free their channels once a frame.
    loop.addFrameHook([mixer, shellHost] {
      for (bc::ChannelId ended : mixer->takeEnded()) shellHost->sound().channelEnded(ended);
    }, {}, bc::FrameOrder::kStage);
  }

  if (!args.headless) return bc::app::runWindow(stage, loop);

  bc::app::RuntimeTarget target(stage, loop, *host, settings.dataFolder);
  bc::app::Driver driver(target, std::cout);
  return driver.run(args.script.empty() ? std::cin : static_cast<std::istream&>(scriptFile));
}
