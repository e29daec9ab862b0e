#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/core/engine.h"

namespace {

class Spinner : public engine::Component {
 public:
  void Update() override { transform().Rotate({0, 0, 90.0f * engine::Time::DeltaTime()}); }
};

// One frame of an engine holding 500 live components, each turning its object.
void BM_EngineFrame(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < 500; ++i) engine::SceneObject::Create("spinner")->AddComponent<Spinner>();
  engine.StepFrames(10, 1.0f / 60.0f);
  const bench::AllocationWindow before;
  int64_t frames = 0;
  for (auto _ : state) {
    engine.Step(1.0f / 60.0f);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(before.made()) / static_cast<double>(frames);
}
BENCHMARK(BM_EngineFrame);

// A short routine, as a pickup or a hit starts one: a wait of one frame with a named routine and
// a captured condition, then its end.
engine::Routine Blink(int* blinks) {
  co_await engine::NextFrame{};
  co_await engine::WaitUntil([blinks] { return *blinks >= 0; });
  ++*blinks;
}

// Starting and ending routines on a warm engine: their frames and bookkeeping are reused.
void BM_RoutineStartAndEnd(benchmark::State& state) {
  engine::Engine engine;
  engine::Component* owner = engine::SceneObject::Create("owner")->AddComponent<Spinner>();
  int blinks = 0;
  for (int i = 0; i < 64; ++i) {
    owner->StartRoutine("Blink after a pickup", Blink(&blinks));
    engine.StepFrames(3, 1.0f / 60.0f);
  }
  const bench::AllocationWindow before;
  for (auto _ : state) {
    owner->StartRoutine("Blink after a pickup", Blink(&blinks));
    engine.StepFrames(3, 1.0f / 60.0f);
  }
  state.counters["allocs_per_routine"] =
      static_cast<double>(before.made()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RoutineStartAndEnd);

}  // namespace
