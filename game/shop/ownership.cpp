/*
 * Stateless helpers that tell whether a name is owned, whether an accessory fits a character and
 * whether a price can be paid, the last one also taking the payment.
 */
#include "game/shop/ownership.h"

#include <algorithm>

#include "game/character/character.h"
#include "game/character/character_accessories.h"
#include "game/data/player_data_dive.h"

namespace shop {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string CompoundName(const std::string& characterName, const std::string& accessoryName) {
  return characterName + ":" + accessoryName;
}

bool Fits(const CharacterAccessories& accessory, const Character& character) {
  // A negative identity becomes a huge index here and so fails the bound check below.
  const size_t id = static_cast<size_t>(character.characterID);
  return id < accessory.accessoriesPositionData.size() &&
         accessory.accessoriesPositionData[id].scale.x != 0.0f;
}

bool Charge(PlayerDataDive& data, int cost, int premiumCost) {
  // A price below 0 means "not sold for that currency"; it must never pay the player.
  cost = std::max(cost, 0);
  premiumCost = std::max(premiumCost, 0);
  // Both balances are checked before either changes: a price of 100 and 5 against a purse of 500
  // and 3 leaves the 500 alone.
  if (data.coins().GetValue() < cost || data.premium().GetValue() < premiumCost) return false;
  data.SetCoins(data.coins() - SecureIntValue(cost));
  data.SetPremium(data.premium() - SecureIntValue(premiumCost));
  return true;
}

}  // namespace shop
