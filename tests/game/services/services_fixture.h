#pragma once
// A fresh data folder with no player data, a content folder whose services settings name the
// two leaderboards, and a fresh engine whose service answers can be waited for.

#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/services/games_service.h"
#include "game/data/save_folder_fixture.h"
#include "support/temp_content.h"

class ServicesTest : public SaveFolderTest {
 protected:
  static constexpr const char* kBestBoard = "test.best_score";
  static constexpr const char* kDistanceBoard = "test.best_distance";

  ServicesTest() {
    content.Write("services.json", R"({"leaderboards": {"leaderboard_highscores": "test.best_score",
                                                          "leaderboard_distance": "test.best_distance"}})");
  }

  engine::GamesService& games() { return engine::GamesService::Get(); }
  // Frames of real time, on the current engine, until every answer asked for so far has arrived.
  void Settle() { engine::Engine::Get().StepFrames(30, 0.1f); }
  void SignIn() {
    games().Activate();
    games().Authenticate({});
    Settle();
    ASSERT_TRUE(games().IsAuthenticated());
  }
  // The boards file as another install of the game left it; written before activation.
  void WriteBoards(const std::string& json) const { std::ofstream(folder + "/leaderboards.json") << json; }
  // The local player's value on a board, or -1 when it has none.
  long long BoardValue(const char* board) const {
    for (const auto& score : engine::GamesService::Get().store().Ranked(board))
      if (score.playerId == "local-player") return score.value;
    return -1;
  }
  PlayerDataDive& PlayerData() {
    PlayerDataDive::Create();
    return *PlayerDataDive::Instance();
  }

  test::TempContent content;
  engine::Engine engine;
};
