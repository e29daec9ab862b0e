#pragma once
// The words the player reads for the two currencies and for what a purse lacks: one place, so
// that every screen calls them the same.

#include <string>

class PlayerDataDive;

namespace currency_words {

inline constexpr const char* k_Halos = "halos";  // the coins
inline constexpr const char* k_Gems = "gems";    // the premium coins

// What a purse lacks to pay a price, in each currency (0 where it has enough).
struct Shortfall {
  int halos = 0;
  int gems = 0;
  bool any() const { return halos > 0 || gems > 0; }
};

// A price below 0 means "not sold for that currency" and asks for nothing.
Shortfall ShortfallOf(const PlayerDataDive& data, int cost, int premiumCost);

// "Not enough halos\n120 more needed. Dive to collect more!", naming whichever currency is short.
std::string ShortfallMessage(const Shortfall& shortfall);

// The caption of an advert that pays: "Watch an advert\n+200 halos".
std::string AdvertOffer(int amount, bool premium);

}  // namespace currency_words
