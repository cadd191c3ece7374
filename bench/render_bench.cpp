// Drawing one frame of a scene that is mostly pictures, against the frame budget of 33 ms (the
// game runs at 30 frames a second): 40 pictures of 10 different glyphs at sizes a room uses, over
// a full-stage background, with captions. Beside it, its limit: the least any frame costs, every
// pixel of the stage written once (the frame's clear).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "runtime/render/font.h"
#include "runtime/render/picture_font.h"
#include "runtime/render/stage_renderer.h"

namespace {

const char* const kGlyphs[] = {"🔑", "🔨", "🔩", "🧰", "🪵", "🔒", "📦", "🔋", "🪚", "🗝️"};

void BM_RenderPictureScene(benchmark::State& state) {
  bc::render::Font font;
  bc::render::PictureFont pictures;
  if (!pictures.available()) {
    state.SkipWithError("no colour emoji font on this machine");
    return;
  }
  bc::Stage stage;
  auto background = std::make_shared<bc::MovieClip>();
  auto bgLook = std::make_shared<bc::Look>();
  bc::Shape wall;
  wall.width = 800;
  wall.height = 480;
  wall.fill = 0x8D6E63u;
  bgLook->add(wall);
  background->setLook(bgLook);
  stage.addChild(background);
  for (int i = 0; i < 40; ++i) {
    auto clip = std::make_shared<bc::MovieClip>();
    auto look = std::make_shared<bc::Look>();
    double side = 30 + (i % 4) * 20;
    look->add(bc::Picture{kGlyphs[i % 10], {0, 0, side, side}, 1, "thing"});
    bc::Caption c;
    c.text = "Workbench";
    c.box = {0, side, 90, 16};
    look->add(c);
    clip->setLook(look);
    clip->setX((i % 8) * 100);
    clip->setY((i / 8) * 90);
    stage.addChild(clip);
  }
  bc::render::StageRenderer renderer(font, pictures);
  for (auto _ : state) benchmark::DoNotOptimize(renderer.render(stage));
}
BENCHMARK(BM_RenderPictureScene)->Unit(benchmark::kMillisecond);

void BM_FillFrame(benchmark::State& state) {
  std::vector<std::uint32_t> frame(800 * 480);
  for (auto _ : state) {
    std::fill(frame.begin(), frame.end(), 0xFFFFFFFFu);
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillFrame)->Unit(benchmark::kMillisecond);

}  // namespace
