#pragma once
// The in-game leaderboard panel: rows of the best-score board around the player, and the
// player's own row.

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "game/services/highscore_ui.h"

namespace engine {
struct LeaderboardData;
}

class LeaderboardDive : public engine::Component {
  NIMBORA_COMPONENT(LeaderboardDive)
 public:
  // Parent of the rows: the HighscoreUI rows below it, in order, show the board.
  engine::Ref<engine::SceneObject> entriesRoot;
  int entriesCount = 0;
  engine::Ref<HighscoreUI> playerEntry;
  // Show the player's row even when the player's entry is among the rows already.
  bool forcePlayerDisplay = false;
  bool displayPlayer = true;

  void Open();
  void Close();
  // Asks the games service for the rows around the player and fills the panel when they
  // arrive; without sign-in the panel stays empty.
  void Populate();

  static void Reflect(engine::TypeBuilder<LeaderboardDive>& t) {
    t.Field("entriesRoot", &LeaderboardDive::entriesRoot)
        .Field("entriesCount", &LeaderboardDive::entriesCount)
        .Field("playerEntry", &LeaderboardDive::playerEntry)
        .Field("forcePlayerDisplay", &LeaderboardDive::forcePlayerDisplay)
        .Field("displayPlayer", &LeaderboardDive::displayPlayer)
        .Op("Open", &LeaderboardDive::Open)
        .Op("Close", &LeaderboardDive::Close)
        .Op("Populate", &LeaderboardDive::Populate);
  }

 private:
  void Fill(const engine::LeaderboardData& data);
  void HideRows();
};
