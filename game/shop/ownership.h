#pragma once
// What the player owns, as the shop judges it: names in the player's lists, and accessories
// owned per character under "character:accessory".

#include <string>
#include <vector>

class Character;
class CharacterAccessories;
class PlayerDataDive;

namespace shop {

bool Contains(const std::vector<std::string>& names, const std::string& name);
std::string CompoundName(const std::string& characterName, const std::string& accessoryName);
// The accessory has a placement on the character (a non-zero x scale for its identity).
bool Fits(const CharacterAccessories& accessory, const Character& character);
// Charges both prices through the offset-protected purse (a price below 0 counts as 0); false,
// charging nothing, when either cannot be paid.
bool Charge(PlayerDataDive& data, int cost, int premiumCost);

}  // namespace shop
