#include <benchmark/benchmark.h>

#include "bench/typical_progress.h"
#include "game/data/player_data_dive.h"
#include "game/framework/encrypted_json_saver.h"

namespace {

// One Save() of the record: JSON text, encryption with the kept key, atomic write with sync.
void BM_SaveProgress(benchmark::State& state) {
  TypicalProgress progress;
  PlayerDataDive& data = *PlayerDataDive::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(data.Save());
}
BENCHMARK(BM_SaveProgress)->Unit(benchmark::kMicrosecond);

// One load of the save file: read, decrypt, parse.
void BM_LoadProgress(benchmark::State& state) {
  TypicalProgress progress;
  // Loads through a saver of its own, under the singleton's file name, so the singleton's record
  // stays untouched.
  RuraDARizoravor::Data::EncryptedJsonSaver<DataStoreDive> saver(PlayerDataDive::s_Filename);
  std::optional<DataStoreDive> record;
  for (auto _ : state) benchmark::DoNotOptimize(saver.Load(record));
}
BENCHMARK(BM_LoadProgress)->Unit(benchmark::kMicrosecond);

}  // namespace
