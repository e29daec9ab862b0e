// What a game over costs the window's frame when the run is taken for a games server: the session's
// frames are kept in shared blocks, so taking them is a copy of block pointers, whatever the length
// of the session. Beside it, what copying the recording itself would cost the frame, and what the
// connection's thread pays to put the replay together.

#include <benchmark/benchmark.h>

#include "app/games_client/session_recording.h"
#include "engine/core/engine.h"

namespace {

// A frame as the window records one: a length, a tilt, the mouse and a held key now and then.
app::ReplayFrame TypicalFrame(int64_t i) {
  app::ReplayFrame frame;
  frame.seconds = 1.0f / 60.0f + static_cast<float>(i % 7) * 1e-5f;
  frame.input.acceleration = {static_cast<float>(i % 200) / 200.0f - 0.5f, -0.2f, -0.9f};
  frame.input.mousePosition = {270.0f, 480.0f};
  if (i % 50 < 5) frame.input.keysHeld.push_back(engine::KeyCode::LeftArrow);
  frame.screenWidth = 540;
  frame.screenHeight = 960;
  return frame;
}

app::Replay BenchStart() {
  app::Replay start;
  start.contentHash = "bench";  // the content's own hash is not what is measured
  return start;
}

// A session of `frames` frames recorded through the window's recorder.
void Record(app::SessionRecording& recording, int64_t frames) {
  for (int64_t i = 0; i < frames; ++i) {
    app::ReplayFrame frame = TypicalFrame(i);
    recording.NextFrame(frame);
  }
}

// Argument: the session's frames before the game over (60 a second).
void BM_GameOverTakesTheRunOffTheFrame(benchmark::State& state) {
  engine::Engine engine;
  app::SessionRecording recording(BenchStart(), {});
  Record(recording, state.range(0));
  int64_t i = state.range(0);
  for (auto _ : state) {
    app::ReplayFrame frame = TypicalFrame(i++);
    recording.NextFrame(frame);  // the frame of the game over
    benchmark::DoNotOptimize(recording.Cut());
  }
}
BENCHMARK(BM_GameOverTakesTheRunOffTheFrame)
    ->Arg(60 * 60)
    ->Arg(10 * 60 * 60)
    ->Arg(30 * 60 * 60)
    ->Iterations(200);

// The same session copied whole on the frame, as a recorder that keeps one list would have to.
void BM_GameOverCopiesTheRecording(benchmark::State& state) {
  std::vector<app::ReplayFrame> frames;
  for (int64_t i = 0; i < state.range(0); ++i) frames.push_back(TypicalFrame(i));
  for (auto _ : state) {
    std::vector<app::ReplayFrame> copy = frames;
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_GameOverCopiesTheRecording)->Arg(60 * 60)->Arg(10 * 60 * 60)->Arg(30 * 60 * 60);

// What the connection's thread pays for a run: the replay put together and encoded.
void BM_ConnectionAssemblesAndEncodesTheReplay(benchmark::State& state) {
  engine::Engine engine;
  app::SessionRecording recording(BenchStart(), {});
  Record(recording, state.range(0));
  const app::RecordedRun run = recording.Cut();
  for (auto _ : state) benchmark::DoNotOptimize(app::EncodeReplay(run.Assemble()));
}
BENCHMARK(BM_ConnectionAssemblesAndEncodesTheReplay)->Arg(10 * 60 * 60)->Unit(benchmark::kMillisecond);

}  // namespace
