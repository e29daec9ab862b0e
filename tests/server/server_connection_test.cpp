// The window's line to a games server, without a server: what it is given is never lost.

#ifdef NIMBORA_SERVER

#include "app/games_client/server_connection.h"

#include <gtest/gtest.h>

#include "app/games_client/post_queue.h"
#include "support/temp_folder.h"

namespace {

app::RecordedRun ShortRun(int64_t score) {
  app::Replay start;
  start.contentHash = std::string(64, 'c');
  app::RecordedRun run;
  run.score = score;
  run.distance = 1.5;
  run.start = std::make_shared<const app::Replay>(start);
  run.blocks.push_back(std::make_shared<const std::vector<app::ReplayFrame>>(3));
  run.frames = 3;
  run.results = R"({"runs": []})";
  return run;
}

TEST(ServerConnectionTest, RunsFinishedJustBeforeQuittingWaitOnDiskForTheNextStart) {
  test::TempFolder data("connection");
  {
    // Nothing listens on port 9 of this machine.
    app::ServerConnection connection({"http://127.0.0.1:9", "Quitter", data.string(), 60.0});
    connection.PostRun(ShortRun(10));
    connection.PostRun(ShortRun(20));
  }
  const app::PostQueue queue(data.Path("games-server/queue"));
  const std::vector<std::string> waiting = queue.Waiting();
  ASSERT_EQ(waiting.size(), 2u);
  const std::optional<app::ScorePost> first = queue.Read(waiting[0]);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->score, 10);
  EXPECT_EQ(app::DecodeReplay(first->replay, "kept").frames.size(), 3u);
  EXPECT_EQ(queue.Read(waiting[1])->score, 20);
}

}  // namespace

#endif
