// The start and the end that the Google Benchmark programs share: the sprite
// picture that "--sprite=PATH" names (the program's own when none is given),
// and Google Benchmark with the rest of the arguments.
#pragma once

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/native/sprite_fixture.h"

namespace bench {

struct BenchmarkStart {
  int exitCode = 0;  // 2 for an argument Google Benchmark does not know, 1 for no picture
  std::string spriteFile;
  std::vector<uint8_t> spriteBytes;
};

inline BenchmarkStart StartWithSpritePicture(int& argc, char** argv) {
  BenchmarkStart start;
  start.spriteFile = TakeSpritePictureArgument(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    start.exitCode = 2;
    return start;
  }
  start.spriteBytes = ReadFileBytes(start.spriteFile);
  if (start.spriteBytes.empty()) start.exitCode = 1;
  return start;
}

// Runs the benchmarks registered and ends Google Benchmark.
inline int RunRegisteredBenchmarks() {
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
