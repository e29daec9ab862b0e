#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/log.h"
#include "game/game_types.h"
#include "limit_ratio.h"

int main(int argc, char** argv) {
  engine::Log::SetEchoToStderr(false);
  RegisterGameTypes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::LimitRatioReporter display(std::unique_ptr<benchmark::BenchmarkReporter>(
      benchmark::CreateDefaultDisplayReporter()));
  benchmark::RunSpecifiedBenchmarks(&display);
  benchmark::Shutdown();
  return 0;
}
