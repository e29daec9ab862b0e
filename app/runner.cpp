#include "app/runner.h"

#include <cstdio>

#include "engine/core/engine.h"

namespace app {

int RunHeadless(const AppOptions& options) {
  engine::Engine engine;
  const int frames = options.frames > 0 ? options.frames : 600;
  for (int i = 0; i < frames; ++i) engine.Step(options.frameSeconds);
  std::printf("nimbora: %d frames stepped\n", frames);
  return 0;
}

}  // namespace app
