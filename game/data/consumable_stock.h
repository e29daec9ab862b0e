#pragma once
// The player's power-up stock and the rule both player-data stores keep: a type is a key only
// while its count is above 0.

#include <map>

#include "game/powerups/consumable_type.h"

using ConsumableStock = std::map<ConsumableType, int>;

namespace consumable_stock {

void Add(ConsumableStock& stock, ConsumableType type);
// Takes one of the type; false (nothing changed) when none is in stock.
bool Consume(ConsumableStock& stock, ConsumableType type);
// The five real power-up types, not NONE or MAX_COUNT.
bool IsPowerUpType(int type);

}  // namespace consumable_stock
