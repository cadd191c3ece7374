// One frame of a busy scene: about 2,000 display objects, a few hundred playing clips with frame
// scripts and timeline children, enter-frame listeners and running tweens.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "runtime/clock/clock.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "runtime/package/class_registry.h"
#include "runtime/package/symbol_library.h"
#include "runtime/tween/tween_engine.h"

namespace {

using bc::MovieClip;

constexpr int kScenes = 20;
constexpr int kPerScene = 99;      // + the scene itself: 2,000 objects
// These are applied to a clip number that runs on through all scenes. Over 1,980 clips that gives
// 283 playing, 198 listening and 198 tweened.
constexpr int kPlayingEvery = 7;   // about 280 playing clips
constexpr int kListenEvery = 10;   // about 200 enter-frame listeners
constexpr int kTweenEvery = 10;    // about 200 tweens

constexpr const char* kSymbols = R"({
  "Spinner": {"frames": 12, "labels": {"a": 1, "b": 6},
              "look": [{"rect": [0, 0, 20, 20], "fill": "#336699"},
                       {"ellipse": [5, 5, 10, 10], "fill": "#FF0000", "frames": [6, 12]}],
              "children": [{"name": "spark", "symbol": "Dot", "frames": [4, 9]}]},
  "Dot": {"look": [{"rect": [0, 0, 4, 4], "fill": "#FFFFFF"}]},
  "Still": {"frames": 3, "stops": [1], "look": [{"rect": [0, 0, 30, 30], "fill": "#00AA00"}]}
})";

void BM_Frame(benchmark::State& state) {
  bc::ClassRegistry classes;
  auto lib = bc::SymbolLibrary::parse("bench", nlohmann::ordered_json::parse(kSymbols), classes);
  if (!lib) {
    state.SkipWithError(lib.error().c_str());
    return;
  }
  auto spinner = lib.value()->find("Spinner");
  auto still = lib.value()->find("Still");
  auto stage = std::make_shared<bc::Stage>();
  bc::Clock clock;
  bc::TweenEngine tweens(clock);
  // The lambdas below capture these counters by reference, so the stage may tick only while this
  // function runs.
  long scripts = 0, enterFrames = 0;
  int n = 0;
  for (int s = 0; s < kScenes; ++s) {
    auto scene = std::make_shared<MovieClip>();
    scene->setName("scene" + std::to_string(s));
    scene->setX(s * 10.0);
    stage->addChild(scene);
    for (int i = 0; i < kPerScene; ++i, ++n) {
      // n does not restart with each scene, and 99 % 7 is 1, so the playing clips shift from scene
      // to scene: scene 0 has its first at i = 0, scene 1 (n from 99) at n = 105, i = 6.
      bool playing = n % kPlayingEvery == 0;
      auto clip = bc::instantiateSymbol(playing ? spinner : still);
      clip->setName("c" + std::to_string(i));
      clip->setX(i * 3.0);
      clip->setY(s * 20.0);
      if (playing) clip->addFrameScript(6, [&scripts] { ++scripts; });
      if (n % kListenEvery == 0)
        clip->addEventListener(bc::EventType::EnterFrame, "f", [&enterFrames](bc::Event&) { ++enterFrames; });
      scene->addChild(clip);
      // kTweenEvery equals kListenEvery, so the tweened clips are also the listening ones. Even in
      // the clock's own unit, 1e9 is 30 million iterations away, so the tweens stay active and
      // each frame has them to step.
      if (n % kTweenEvery == 0) tweens.to(clip, 1e9, {{bc::Prop::X, 500}, {bc::Prop::Alpha, 0.5}});
    }
  }
  double now = 0;
  for (auto _ : state) {
    now += 1000.0 / 30;
    // The clock takes an absolute time and moves first: the tween engine is built on it, and
    // stepping before this would leave the tweens a frame behind.
    clock.runUntil(now);
    stage->tickFrame();
    tweens.step();
  }
  state.counters["objects"] = static_cast<double>(n + kScenes);
  state.counters["scripts/frame"] = benchmark::Counter(static_cast<double>(scripts), benchmark::Counter::kAvgIterations);
  state.counters["enterFrames/frame"] = benchmark::Counter(static_cast<double>(enterFrames), benchmark::Counter::kAvgIterations);
  state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

// The pointer rules over the same kind of tree: one tap's hit search.
void BM_HitTarget(benchmark::State& state) {
  bc::ClassRegistry classes;
  auto lib = bc::SymbolLibrary::parse("bench", nlohmann::ordered_json::parse(kSymbols), classes);
  if (!lib) {
    state.SkipWithError(lib.error().c_str());
    return;
  }
  auto still = lib.value()->find("Still");
  auto stage = std::make_shared<bc::Stage>();
  for (int s = 0; s < kScenes; ++s) {
    auto scene = std::make_shared<MovieClip>();
    stage->addChild(scene);
    for (int i = 0; i < kPerScene; ++i) {
      auto clip = bc::instantiateSymbol(still);
      clip->setX(i * 8.0);
      clip->setY(s * 24.0);
      scene->addChild(clip);
    }
  }
  // With 30 by 30 clips placed 8 apart, x = 401 falls on i = 47 to 50, and y = 10 only on scene 0,
  // as scene 1 starts at 24. Scene 0 was added first, so a search that begins with the last-added
  // child goes through the other 19 scenes before it.
  for (auto _ : state) benchmark::DoNotOptimize(stage->hitTarget({401, 10}));
}
BENCHMARK(BM_HitTarget)->Unit(benchmark::kMicrosecond);

}  // namespace
