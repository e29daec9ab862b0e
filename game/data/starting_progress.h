#pragma once
// What a new save starts with, shared by both player-data stores.

#include "game/challenges/challenge_list.h"

inline constexpr const char* k_StartingCharacter = "Ad";
inline constexpr const char* k_StartingTheme = "The Great Canyon";

namespace starting_progress {

// Resets the progress members of a store (DataStoreDive or PlayerDataDive_bin) to those of a
// new save: the starting character and theme, no purse, stock or bests, two new challenges.
// The settings and the informational members stay as they are; the caller saves.
template <class Store>
void Reset(Store& store) {
  store.characters.clear();
  store.themes.clear();
  store.challenges.clear();
  store.characterAccessories.clear();
  store.consumables.clear();
  store.usedCharacter = 0;
  store.usedTheme = 0;
  store.usedAccessory = -1;
  store.coins = 0;
  store.premium = 0;
  store.characters.push_back(k_StartingCharacter);
  store.themes.push_back(k_StartingTheme);
  store.ftueLevel = 0;
  store.rank = 0;
  store.bestDistance = 0;
  store.bestScore = 0;
  challenge_list::FillToMinimum(store.challenges);
}

}  // namespace starting_progress
