// What a save costs the frame that makes it once the writing goes to the background queue, next
// to BM_SaveProgress (the same save written and synced in the frame).

#include <benchmark/benchmark.h>

#include "bench/typical_progress.h"
#include "engine/files/background_file_write_queue.h"

namespace {

// The queue the programs use, for the length of one benchmark; the writes still waiting are
// finished after the timed loop.
class BackgroundWrites {
 public:
  BackgroundWrites() { engine::UseFileWriteQueue(std::make_unique<engine::BackgroundFileWriteQueue>()); }
  ~BackgroundWrites() { engine::UseFileWriteQueue(std::make_unique<engine::SynchronousFileWriteQueue>()); }
};

// One Save() in a frame: JSON text and encryption, then the handover; the writer thread syncs
// meanwhile, and a save still waiting is replaced by the next.
void BM_SaveHandedOver(benchmark::State& state) {
  TypicalProgress progress;
  BackgroundWrites writes;
  PlayerDataDive& data = *PlayerDataDive::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(data.Save());
  engine::FileWrites().Finish();
}
BENCHMARK(BM_SaveHandedOver)->Unit(benchmark::kMicrosecond);

// The handover alone, of a finished file the size of a typical save.
void BM_SaveHandoverOnly(benchmark::State& state) {
  TypicalProgress progress;
  BackgroundWrites writes;
  const std::string path = PlayerDataDive::Instance()->saveFilePath();
  std::vector<uint8_t> bytes;
  for (auto _ : state) {
    bytes.resize(1024, 0x5a);
    engine::FileWrites().Write(path, bytes);
  }
  engine::FileWrites().Finish();
}
BENCHMARK(BM_SaveHandoverOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
