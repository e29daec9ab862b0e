/*
 * Fills the rows under entriesRoot with the scores around the player. Populate hides the old rows
 * and asks the games service; the answer comes back through a callback to Fill, which writes the
 * rows and decides about playerEntry. Open and Close only switch the panel's object, so Populate
 * has to be called separately.
 */
#include "game/services/leaderboard_dive.h"

#include <algorithm>
#include <vector>

#include "engine/services/games_service.h"
#include "game/services/gpgs_ids.h"

void LeaderboardDive::Open() {
  sceneObject().SetActive(true);
}

void LeaderboardDive::Close() {
  sceneObject().SetActive(false);
}

void LeaderboardDive::HideRows() {
  if (entriesRoot) {
    for (HighscoreUI* row : entriesRoot->GetComponentsInChildren<HighscoreUI>(true))
      row->sceneObject().SetActive(false);
  }
  if (playerEntry) playerEntry->sceneObject().SetActive(false);
}

void LeaderboardDive::Populate() {
  HideRows();
  engine::GamesService& games = engine::GamesService::Get();
  if (!games.IsAuthenticated() || entriesCount <= 0) return;
  // The panel may be gone when the rows arrive.
  const engine::Ref<LeaderboardDive> self = this;
  games.LoadPlayerCenteredScores(GPGSIds::leaderboard_highscores(), entriesCount,
                                 [self](const engine::LeaderboardData& data) {
                                   if (self) self->Fill(data);
                                 });
}

void LeaderboardDive::Fill(const engine::LeaderboardData& data) {
  // An earlier answer may have filled more rows than this one will.
  HideRows();
  if (!data.valid) return;
  std::vector<HighscoreUI*> rows;
  if (entriesRoot) rows = entriesRoot->GetComponentsInChildren<HighscoreUI>(true);
  // The player's own row is not one of the board's rows.
  std::erase(rows, playerEntry.get());
  // The smallest of the three wins: 10 rows, 7 scores and a count of 8 fill 7 rows, and the rest
  // stay hidden.
  const size_t shown = std::min({rows.size(), data.scores.size(), static_cast<size_t>(entriesCount)});
  bool playerAmongRows = false;
  for (size_t i = 0; i < shown; ++i) {
    const engine::LeaderboardScore& entry = data.scores[i];
    rows[i]->Show(entry.rank, entry.playerName, entry.value);
    if (data.playerScore && entry.playerId == data.playerScore->playerId) playerAmongRows = true;
  }
  // When the player is among the filled rows, this row appears only if forcePlayerDisplay is set.
  if (playerEntry && displayPlayer && data.playerScore && (forcePlayerDisplay || !playerAmongRows))
    playerEntry->Show(data.playerScore->rank, data.playerScore->playerName, data.playerScore->value);
}

NIMBORA_REGISTER_COMPONENT(LeaderboardDive, "LeaderboardDive", engine::Component)
