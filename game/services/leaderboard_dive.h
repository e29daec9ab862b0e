#pragma once
// The in-game leaderboard panel: one board at a time (best score or best distance), its top rows
// and the rows around the player, the player's own row, and a line that says when the board is
// offline, still loading or empty, so the panel is never blank or out of date without saying so.

#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/services/games_backend.h"
#include "engine/ui/text.h"
#include "game/services/highscore_ui.h"

class LeaderboardDive : public engine::Component {
  NIMBORA_COMPONENT(LeaderboardDive)
 public:
  static inline const std::string k_OfflineText = "Offline: scores will be sent when the server answers";
  static inline const std::string k_LoadingText = "Loading the board...";
  static inline const std::string k_EmptyText = "No scores yet: be the first";
  static inline const std::string k_NotSignedInText = "Not signed in";
  static inline const std::string k_UnreadableText = "The board cannot be read";

  // Parent of the rows: the HighscoreUI rows below it, in order, show the board.
  engine::Ref<engine::SceneObject> entriesRoot;
  int entriesCount = 0;
  engine::Ref<HighscoreUI> playerEntry;
  // Show the player's row even when the player's entry is among the rows already.
  bool forcePlayerDisplay = false;
  bool displayPlayer = true;
  // The first rows that show the board's best entries when the player is further down; the
  // others show the entries around the player. 0: every row is around the player.
  int topCount = 0;
  engine::Ref<engine::Text> title;        // names the board shown
  engine::Ref<engine::Text> status;       // offline, loading, empty; blank when the rows are current
  engine::Ref<engine::Text> switchLabel;  // names the board the switch shows next

  void Open();
  void Close();
  // Asks the games service for the board's rows and fills the panel when they arrive.
  void Populate();
  // Shows the other board.
  void SwitchBoard();
  bool showsDistance() const { return m_showsDistance; }

  static void Reflect(engine::TypeBuilder<LeaderboardDive>& t) {
    t.Field("entriesRoot", &LeaderboardDive::entriesRoot)
        .Field("entriesCount", &LeaderboardDive::entriesCount)
        .Field("playerEntry", &LeaderboardDive::playerEntry)
        .Field("forcePlayerDisplay", &LeaderboardDive::forcePlayerDisplay)
        .Field("displayPlayer", &LeaderboardDive::displayPlayer)
        .Field("topCount", &LeaderboardDive::topCount)
        .Field("title", &LeaderboardDive::title)
        .Field("status", &LeaderboardDive::status)
        .Field("switchLabel", &LeaderboardDive::switchLabel)
        .Op("Open", &LeaderboardDive::Open)
        .Op("Close", &LeaderboardDive::Close)
        .Op("Populate", &LeaderboardDive::Populate)
        .Op("SwitchBoard", &LeaderboardDive::SwitchBoard);
  }

 private:
  void Fill();
  void HideRows();
  void SetStatus(const std::string& text);
  void ShowBoardNames();

  bool m_showsDistance = false;
  // Answers to an earlier Populate (another board, an earlier opening) are not shown.
  uint64_t m_request = 0;
  std::optional<engine::LeaderboardData> m_top;
  std::optional<engine::LeaderboardData> m_around;
};
