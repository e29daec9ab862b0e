#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"

namespace {

// Puts `fingers` fingers down on even frames and lifts them all on odd ones.
class FingersSource : public engine::InputSource {
 public:
  explicit FingersSource(int fingers) : m_fingers(fingers) {}
  void Poll(engine::InputFrame& frame) override {
    if (m_polls++ % 2 == 0)
      for (int finger = 0; finger < m_fingers; ++finger)
        frame.touches.push_back({finger, engine::Vec2(static_cast<float>(finger % 500), 10.0f)});
  }

 private:
  int m_fingers;
  int64_t m_polls = 0;
};

// Two frames of the input and the interface taking many fingers down and up: the cost grows
// with the fingers as n log n, not as n squared.
void BM_FingersDownAndUp(benchmark::State& state) {
  engine::Engine engine;
  engine.GetSystem<engine::InputSystem>().SetSource(
      std::make_shared<FingersSource>(static_cast<int>(state.range(0))));
  engine.GetSystem<engine::UiSystem>();
  for (auto _ : state) engine.StepFrames(2, 1.0f / 60.0f);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FingersDownAndUp)->RangeMultiplier(10)->Range(10, 100000)->Complexity();

}  // namespace
