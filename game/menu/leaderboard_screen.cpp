/*
 * Opens and fills the leaderboard panel when the games service asks for its screen. The component
 * listens only between OnEnable and OnDisable, and m_listening keeps a repeated call of either
 * from adding a second listener or removing one twice.
 */
#include "game/menu/leaderboard_screen.h"

#include "engine/core/log.h"
#include "engine/services/games_service.h"

void LeaderboardScreen::OnEnable() {
  if (m_listening) return;
  m_listener = engine::GamesService::Get().leaderboardScreenRequested.AddListener(this, [this] { Show(); });
  m_listening = true;
}

void LeaderboardScreen::OnDisable() {
  if (!m_listening) return;
  engine::GamesService::Get().leaderboardScreenRequested.RemoveListener(m_listener);
  m_listening = false;
}

void LeaderboardScreen::Show() {
  if (!panel) {
    engine::Log::Error("The leaderboard screen has no panel to show the board in", this);
    return;
  }
  panel->Open();
  panel->Populate();
}

NIMBORA_REGISTER_COMPONENT(LeaderboardScreen, "LeaderboardScreen", engine::Component)
