// paint_bench: a full repaint of the stage with the live sprite, against the
// least any repaint of that area must do.
//
//   paint_bench [--sprite=PATH] [Google Benchmark flags]
//
// StageRepaint composes the whole 272 x 136 stage with the sprite facing
// right, as the program's first sprite does, into the paint buffer, then
// copies that buffer into a second one that stands for the screen: the one
// copy a paint makes. FillAndCopyFloor fills a buffer of the same size with
// the background colour and makes the same copy, so the difference is what
// drawing the sprite and the compositing's own work cost.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

#include "bench/native/benchmark_start.h"
#include "bench/native/sprite_fixture.h"
#include "cartoon/compose.h"

namespace {

size_t StagePixels() {
  return static_cast<size_t>(bench::kWholeStage.width()) * bench::kWholeStage.height();
}

void StageRepaint(benchmark::State& state, const cartoon::Template* sprite) {
  cartoon::BoxModel stage([](const cartoon::Rect&) {}, [] { return 0u; });
  stage.CreateObject(sprite, 0, 0, true, "");
  std::vector<cartoon::Pixel> paint(StagePixels());
  std::vector<cartoon::Pixel> screen(StagePixels());
  for (auto _ : state) {
    if (!cartoon::ComposeArea(stage.drawOrder(), bench::kStageBackground, bench::kWholeStage,
                              paint)) {
      state.SkipWithError("the paint buffer does not hold the stage");
      break;
    }
    std::copy(paint.begin(), paint.end(), screen.begin());
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

void FillAndCopyFloor(benchmark::State& state) {
  const cartoon::Pixel background = cartoon::PixelFromColour(bench::kStageBackground);
  std::vector<cartoon::Pixel> paint(StagePixels());
  std::vector<cartoon::Pixel> screen(StagePixels());
  for (auto _ : state) {
    std::fill(paint.begin(), paint.end(), background);
    std::copy(paint.begin(), paint.end(), screen.begin());
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
  const bench::BenchmarkStart start = bench::StartWithSpritePicture(argc, argv);
  if (start.exitCode) return start.exitCode;
  const cartoon::Template facingRight =
      bench::SpriteTemplate(start.spriteBytes, cartoon::TurnType::LeftRight);
  if (facingRight.objectPicture.empty()) {
    std::fprintf(stderr, "%s gives no picture\n", start.spriteFile.c_str());
    return 1;
  }
  benchmark::RegisterBenchmark("StageRepaint", StageRepaint, &facingRight);
  benchmark::RegisterBenchmark("FillAndCopyFloor", FillAndCopyFloor);
  return bench::RunRegisteredBenchmarks();
}
