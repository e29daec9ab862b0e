#pragma once
// The key under which each game state registers with the game manager.

#include <string_view>

#include "engine/reflect/field_traits.h"

enum class GameStateName { LOADOUT = 0, GAME = 1, GAMEOVER = 2 };

std::string_view ToString(GameStateName name);

namespace engine {
template <>
struct EnumNames<GameStateName> {
  static constexpr bool kDefined = true;
  static constexpr std::pair<GameStateName, std::string_view> kNames[] = {
      {GameStateName::LOADOUT, "LOADOUT"},
      {GameStateName::GAME, "GAME"},
      {GameStateName::GAMEOVER, "GAMEOVER"}};
};
}  // namespace engine
