#pragma once
// The player's power-up stock and the rule both player-data stores keep: a type is a key only
// while its count is above 0, and only the five real power-ups are kept.

#include <map>

#include "game/powerups/consumable_type.h"

using ConsumableStock = std::map<ConsumableType, int>;

namespace consumable_stock {

// Adds one of the type. NONE (or any value that is not a power-up) is refused, and a count at
// the largest int stays there; both are logged and return false, changing nothing.
bool Add(ConsumableStock& stock, ConsumableType type);
// Takes one of the type; false (nothing changed) when none is in stock.
bool Consume(ConsumableStock& stock, ConsumableType type);
// The five real power-up types, not NONE or MAX_COUNT.
bool IsPowerUpType(int type);
// Whether an entry belongs in a stored stock: a real power-up with a count above 0.
bool IsStoredEntry(int type, int count);

}  // namespace consumable_stock
