#pragma once
// One row of the in-game leaderboard panel: place, player name and score.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/text.h"

class HighscoreUI : public engine::Component {
  NIMBORA_COMPONENT(HighscoreUI)
 public:
  engine::Ref<engine::Text> number;
  engine::Ref<engine::Text> playerName;
  // Where a player would type a name for a local table; the engine has no text entry, so it is
  // a label that shows the name too.
  engine::Ref<engine::Text> inputName;
  engine::Ref<engine::Text> score;

  // Shows the entry, its value followed by `unit`, and makes the row visible.
  void Show(int place, const std::string& name, int64_t value, const std::string& unit = "");

  static void Reflect(engine::TypeBuilder<HighscoreUI>& t) {
    t.Field("number", &HighscoreUI::number)
        .Field("playerName", &HighscoreUI::playerName)
        .Field("inputName", &HighscoreUI::inputName)
        .Field("score", &HighscoreUI::score);
  }
};
