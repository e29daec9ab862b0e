/*
 * Runs the registered benchmarks once the game's types are registered; an unrecognised argument
 * ends it with status 1.
 */
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "game/game_types.h"

int main(int argc, char** argv) {
  engine::Log::SetEchoToStderr(false);
  RegisterGameTypes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
