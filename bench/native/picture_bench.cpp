// picture_bench: what start-up spends on the sprite picture, against libpng
// decoding the same bytes and nothing else.
//
//   picture_bench [--sprite=PATH] [Google Benchmark flags]
//
// DecodeAndMakeSprites decodes the picture as a template does when it is
// written, then makes from it the pictures that both templates' sprites
// start from (mirrored and not, zoom 100), as start-up does when it gives the
// two templates the same picture. BareLibpngDecodeFloor reads the same
// PNG into RGBA with libpng alone. DecodePictureOnly is the first half of the
// figure by itself.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

#include "bench/native/bare_png_read.h"
#include "bench/native/benchmark_start.h"
#include "bench/native/sprite_fixture.h"
#include "cartoon/picture_decoder.h"
#include "cartoon/picture_transform.h"

namespace {

void DecodeAndMakeSprites(benchmark::State& state, const std::vector<uint8_t>* bytes) {
  const cartoon::TemplateSettings facingRight =
      bench::SpriteTemplateSettings(cartoon::TurnType::LeftRight);
  const cartoon::TemplateSettings facingLeft =
      bench::SpriteTemplateSettings(cartoon::TurnType::None);
  for (auto _ : state) {
    const cartoon::Picture picture = cartoon::DecodePicture(*bytes);
    cartoon::Picture right = cartoon::MakeObjectPicture(picture, facingRight);
    cartoon::Picture left = cartoon::MakeObjectPicture(picture, facingLeft);
    if (right.empty() || left.empty()) {
      state.SkipWithError("no sprite from the picture");
      break;
    }
    benchmark::DoNotOptimize(right.pixels.data());
    benchmark::DoNotOptimize(left.pixels.data());
  }
}

// Not a figure of its own: it splits the figure's time between decoding and
// making the sprites, which tells where any excess over the floor goes.
void DecodePictureOnly(benchmark::State& state, const std::vector<uint8_t>* bytes) {
  for (auto _ : state) {
    const cartoon::Picture picture = cartoon::DecodePicture(*bytes);
    if (picture.empty()) {
      state.SkipWithError("the picture does not decode");
      break;
    }
    benchmark::DoNotOptimize(picture.pixels.data());
  }
}

void BareLibpngDecodeFloor(benchmark::State& state, const std::vector<uint8_t>* bytes) {
  for (auto _ : state) {
    bench::RgbaImage image;
    if (!bench::BareReadRgbaPng(*bytes, image)) {
      state.SkipWithError("libpng did not read the picture as 8-bit RGBA");
      break;
    }
    benchmark::DoNotOptimize(image.rgba.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bench::BenchmarkStart start = bench::StartWithSpritePicture(argc, argv);
  if (start.exitCode) return start.exitCode;
  const std::vector<uint8_t>* bytes = &start.spriteBytes;
  benchmark::RegisterBenchmark("DecodeAndMakeSprites", DecodeAndMakeSprites, bytes);
  benchmark::RegisterBenchmark("DecodePictureOnly", DecodePictureOnly, bytes);
  benchmark::RegisterBenchmark("BareLibpngDecodeFloor", BareLibpngDecodeFloor, bytes);
  return bench::RunRegisteredBenchmarks();
}
