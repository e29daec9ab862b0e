/*
 * Finds a state's text by scanning the enum's name table; a value the table lacks gives "UNKNOWN".
 */
#include "game/frame/game_state_name.h"

std::string_view ToString(GameStateName name) {
  for (const auto& [value, text] : engine::EnumNames<GameStateName>::kNames)
    if (value == name) return text;
  return "UNKNOWN";
}
