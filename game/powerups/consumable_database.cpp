#include "game/powerups/consumable_database.h"

void ConsumableDatabase::Load() {
  s_loaded = true;
}
