// build/brindlecove: the game in its window, or with --headless the driver on virtual time.
//   brindlecove [--headless] [--data DIR] [--settings FILE] [--script FILE]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/audio/mixer_audio.h"
#include "app/demo_host.h"
#include "app/driver/driver.h"
#include "app/driver/runtime_target.h"
#include "app/window/window_front_end.h"
#include "runtime/display/stage.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"
#include "runtime/settings/settings.h"

namespace {

constexpr int kUsageError = 2;

struct Args {
  bool headless = false;
  std::string data, settings, script;
};

int usage(const std::string& why) {
  std::fprintf(stderr,
               "brindlecove: %s\nusage: brindlecove [--headless] [--data DIR] [--settings FILE] [--script FILE]\n",
               why.c_str());
  return kUsageError;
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
  bc::Loop loop(loopSettings);
  loop.addFrameHook([&stage] { stage.tickFrame(); }, {}, bc::FrameOrder::kStage);

  auto audio = bc::app::MixerAudio::open();  // may be null: the game runs silent
  bc::app::DemoHost host;
  if (bc::Status started = host.start(stage, loop); !started) {
    bc::log::error("brindlecove: " + started.error());
    return 1;
  }

  if (!args.headless) return bc::app::runWindow(stage, loop);

  bc::app::RuntimeTarget target(stage, loop, host, settings.dataFolder);
  bc::app::Driver driver(target, std::cout);
  return driver.run(args.script.empty() ? std::cin : static_cast<std::istream&>(scriptFile));
}
