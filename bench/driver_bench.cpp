// The driver's path lookups on a scene shaped like a level's (a shell, a level host, rooms of
// close-ups with their items, about 700 named objects seven levels deep), beside their limit: a
// bare walk of the same display tree that only counts the objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/demo_host.h"
#include "app/driver/driver.h"
#include "app/driver/runtime_target.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "runtime/loop/loop.h"

namespace {

using namespace bc;

std::shared_ptr<MovieClip> clip(const std::string& name) {
  auto c = std::make_shared<MovieClip>();
  c->setName(name);
  return c;
}

// shell > gameMc > level > room0..5 > zoom0..7 > item0..11 (+ a close button in the last zoom).
void buildLevelScene(DisplayContainer& top) {
  auto shell = clip("shellMc");
  auto game = clip("gameMc");
  auto level = clip("level1");
  for (int r = 0; r < 6; ++r) {
    auto room = clip("room" + std::to_string(r));
    for (int z = 0; z < 8; ++z) {
      auto zoom = clip("zoom" + std::to_string(z));
      for (int i = 0; i < 12; ++i) zoom->addChild(clip("item" + std::to_string(i)));
      if (r == 5 && z == 7) zoom->addChild(clip("btnClose"));
      room->addChild(zoom);
    }
    level->addChild(room);
  }
  game->addChild(level);
  shell->addChild(game);
  top.addChild(shell);
}

struct Scene {
  Stage stage;
  Loop loop{DefaultLoopSettings()};
  app::DemoHost host;
  std::unique_ptr<app::RuntimeTarget> target;
  std::ostringstream out;
  std::unique_ptr<app::Driver> driver;
  Scene() {
    if (!host.start(stage, loop)) return;
    if (auto* root = dynamic_cast<DisplayContainer*>(host.root())) buildLevelScene(*root);
    target = std::make_unique<app::RuntimeTarget>(stage, loop, host, std::string("/tmp"));
    driver = std::make_unique<app::Driver>(*target, out);
  }
};

Scene& scene() {
  static Scene s;
  return s;
}

void lookup(benchmark::State& state, const char* path) {
  Scene& s = scene();
  if (!s.driver) {
    state.SkipWithError("the scene did not start");
    return;
  }
  for (auto _ : state) {
    auto found = s.driver->resolve(path);
    if (!found) {
      state.SkipWithError(found.error().c_str());
      break;
    }
    benchmark::DoNotOptimize(found);
  }
}

void BM_DriverLookupWildcard(benchmark::State& state) { lookup(state, "**.btnClose"); }
BENCHMARK(BM_DriverLookupWildcard)->Unit(benchmark::kMicrosecond);

void BM_DriverLookupExact(benchmark::State& state) {
  lookup(state, "root.shellMc.gameMc.level1.room5.zoom7.btnClose");
}
BENCHMARK(BM_DriverLookupExact)->Unit(benchmark::kMicrosecond);

std::size_t countBelow(const DisplayObject& o) {
  std::size_t n = 1;
  if (const DisplayContainer* c = o.asContainer())
    for (const DisplayObjectPtr& child : c->children())
      if (child) n += countBelow(*child);
  return n;
}

// The limit: visiting every object of the scene once.
void BM_DriverWalkScene(benchmark::State& state) {
  Scene& s = scene();
  if (!s.driver) {
    state.SkipWithError("the scene did not start");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(countBelow(*s.host.root()));
  state.counters["objects"] = static_cast<double>(countBelow(*s.host.root()));
}
BENCHMARK(BM_DriverWalkScene)->Unit(benchmark::kMicrosecond);

}  // namespace
