#pragma once
// LeaderboardScreen: the games service's leaderboard screen, drawn by the game. When the service
// is asked to show its screen (from the menu or the game-over screen), the in-game leaderboard
// panel opens with the rows around the player.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/reflect/type_registry.h"
#include "game/services/leaderboard_dive.h"

class LeaderboardScreen : public engine::Component {
  NIMBORA_COMPONENT(LeaderboardScreen)
 public:
  engine::Ref<LeaderboardDive> panel;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<LeaderboardScreen>& t) {
    t.Field("panel", &LeaderboardScreen::panel);
  }

 private:
  void Show();

  engine::ListenerId m_listener = 0;
  bool m_listening = false;
};
