#include "game/services/highscore_ui.h"

#include "engine/core/scene_object.h"

void HighscoreUI::Show(int place, const std::string& name, int64_t value, const std::string& unit) {
  if (number) number->text = std::to_string(place);
  if (playerName) playerName->text = name;
  if (inputName) inputName->text = name;
  if (score) score->text = std::to_string(value) + unit;
  sceneObject().SetActive(true);
}

NIMBORA_REGISTER_COMPONENT(HighscoreUI, "HighscoreUI", engine::Component)
