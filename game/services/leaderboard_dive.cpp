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

void LeaderboardDive::SetStatus(const std::string& text) {
  if (status) status->text = text;
}

void LeaderboardDive::ShowBoardNames() {
  if (title) title->text = m_showsDistance ? "Best distances" : "Best scores";
  if (switchLabel) switchLabel->text = m_showsDistance ? "Scores" : "Distances";
}

void LeaderboardDive::SwitchBoard() {
  m_showsDistance = !m_showsDistance;
  Populate();
}

void LeaderboardDive::Populate() {
  HideRows();
  ShowBoardNames();
  m_top.reset();
  m_around.reset();
  const uint64_t request = ++m_request;
  engine::GamesService& games = engine::GamesService::Get();
  if (!games.IsAuthenticated()) {
    SetStatus(k_NotSignedInText);
    return;
  }
  if (entriesCount <= 0) return;
  SetStatus(k_LoadingText);
  const std::string board =
      m_showsDistance ? GPGSIds::leaderboard_distance() : GPGSIds::leaderboard_highscores();
  const int top = std::clamp(topCount, 0, entriesCount);
  // The panel may be gone when the rows arrive.
  const engine::Ref<LeaderboardDive> self = this;
  if (top > 0)
    games.LoadTopScores(board, entriesCount, [self, request](const engine::LeaderboardData& data) {
      if (!self || self->m_request != request) return;
      self->m_top = data;
      self->Fill();
    });
  games.LoadPlayerCenteredScores(board, entriesCount - top,
                                 [self, request](const engine::LeaderboardData& data) {
                                   if (!self || self->m_request != request) return;
                                   self->m_around = data;
                                   self->Fill();
                                 });
}

void LeaderboardDive::Fill() {
  const bool wantsTop = std::clamp(topCount, 0, entriesCount) > 0;
  if (!m_around || (wantsTop && !m_top)) return;
  HideRows();
  const engine::LeaderboardData& around = *m_around;
  const bool offline = around.offline || (m_top && m_top->offline);
  const bool valid = around.valid || (m_top && m_top->valid);

  // The rows around the player, then the best rows as far as there is room, each entry once, in
  // board order: the player always sees their neighbourhood and as much of the top as fits.
  const size_t rowsWanted = static_cast<size_t>(std::max(0, entriesCount));
  std::vector<engine::LeaderboardScore> shown;
  auto add = [&](const std::vector<engine::LeaderboardScore>& entries) {
    for (const engine::LeaderboardScore& entry : entries) {
      if (shown.size() >= rowsWanted) return;
      if (std::none_of(shown.begin(), shown.end(),
                       [&](const engine::LeaderboardScore& s) { return s.playerId == entry.playerId; }))
        shown.push_back(entry);
    }
  };
  if (around.valid) add(around.scores);
  if (m_top && m_top->valid) add(m_top->scores);
  std::stable_sort(
      shown.begin(), shown.end(),
      [](const engine::LeaderboardScore& a, const engine::LeaderboardScore& b) { return a.rank < b.rank; });

  std::vector<HighscoreUI*> rows;
  if (entriesRoot) rows = entriesRoot->GetComponentsInChildren<HighscoreUI>(true);
  // The player's own row is not one of the board's rows.
  std::erase(rows, playerEntry.get());
  const std::string unit = m_showsDistance ? " M" : "";
  const std::optional<engine::LeaderboardScore>& mine = around.playerScore;
  bool playerAmongRows = false;
  const size_t count = std::min({rows.size(), shown.size(), rowsWanted});
  for (size_t i = 0; i < count; ++i) {
    rows[i]->Show(shown[i].rank, shown[i].playerName, shown[i].value, unit);
    if (mine && shown[i].playerId == mine->playerId) playerAmongRows = true;
  }
  if (playerEntry && displayPlayer && mine && (forcePlayerDisplay || !playerAmongRows))
    playerEntry->Show(mine->rank, mine->playerName, mine->value, unit);

  if (offline)
    SetStatus(k_OfflineText);
  else if (!valid)
    SetStatus(k_UnreadableText);
  else if (count == 0)
    SetStatus(k_EmptyText);
  else
    SetStatus("");
}

NIMBORA_REGISTER_COMPONENT(LeaderboardDive, "LeaderboardDive", engine::Component)
