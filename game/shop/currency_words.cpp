#include "game/shop/currency_words.h"

#include <algorithm>

#include "game/data/player_data_dive.h"

namespace currency_words {

namespace {

// The currency's word as a count of it reads: "1 halo", "2 halos".
std::string WordFor(int count, const char* plural) {
  std::string word = plural;
  if (count == 1) word.pop_back();
  return word;
}

std::string Amount(int count, const char* plural) {
  return std::to_string(count) + " more " + WordFor(count, plural);
}

}  // namespace

Shortfall ShortfallOf(const PlayerDataDive& data, int cost, int premiumCost) {
  return {std::max(0, cost - data.coins().GetValue()), std::max(0, premiumCost - data.premium().GetValue())};
}

std::string ShortfallMessage(const Shortfall& shortfall) {
  const std::string halos = Amount(shortfall.halos, k_Halos);
  const std::string gems = Amount(shortfall.gems, k_Gems);
  if (shortfall.halos > 0 && shortfall.gems > 0)
    return std::string("Not enough ") + k_Halos + " and " + k_Gems + "\n" + halos + " and " + gems +
           " needed.";
  if (shortfall.gems > 0)
    return std::string("Not enough ") + k_Gems + "\n" + gems + " needed. Complete challenges to earn " +
           k_Gems + "!";
  return std::string("Not enough ") + k_Halos + "\n" + halos + " needed. Dive to collect more!";
}

std::string AdvertOffer(int amount, bool premium) {
  return "Watch an advert\n+" + std::to_string(amount) + " " + WordFor(amount, premium ? k_Gems : k_Halos);
}

}  // namespace currency_words
