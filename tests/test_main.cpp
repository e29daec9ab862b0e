#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/game_types.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  RegisterGameTypes();
  // Tests assert log lines through LogCapture; echoing them would only clutter the output.
  engine::Log::SetEchoToStderr(false);
  return RUN_ALL_TESTS();
}
