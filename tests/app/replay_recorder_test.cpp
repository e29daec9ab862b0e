// The recorder keeps a session's frames as the frame loop hands them over, and a recording that
// has filled what a replay file holds ends the session, so that every recording reads back.

#include "app/replay_input.h"

#include <gtest/gtest.h>

#include "app/frame_loop.h"
#include "app/replay_file.h"
#include "engine/core/engine.h"

TEST(ReplayRecorderTest, AFullRecordingEndsTheSessionAndStillReadsBack) {
  engine::Engine engine;
  app::ReplayRecorder recorder(app::Replay{}, 3);
  app::FrameLoop loop(engine, app::SessionOptions{}, 5, &recorder);
  int stepped = 0;
  while (stepped < 10 && loop.Step(1.0f / 60.0f)) {
    if (++stepped == 1) loop.QueuePause(true);
  }
  EXPECT_EQ(stepped, 3);
  EXPECT_EQ(loop.frames(), 3);

  const app::Replay back = app::DecodeReplay(app::EncodeReplay(recorder.replay()), "full.replay");
  ASSERT_EQ(back.frames.size(), 3u);
  // A pause asked for after a frame belongs to the next one, as the game heard it.
  EXPECT_TRUE(back.frames[0].pausesBefore.empty());
  EXPECT_EQ(back.frames[1].pausesBefore, std::vector<bool>{true});
  EXPECT_TRUE(back.frames[2].pausesBefore.empty());
}
