// Pickups of the run manager: a power-up or a premium coin placed at a part's pickup point by a
// chance that grows with the moving time since the last of its kind, released at a fixed height.

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/run/level_manager_dive.h"

namespace {

// Counts whole seconds only, each worth half of perHalfSecond. With 0.004, a wait of 10.7 seconds
// gives 10 * 0.5 * 0.004 = 0.02, and the chance reaches 1 at 500 seconds.
float Chance(float secondsWaited, float perHalfSecond) {
  return std::clamp(std::floor(secondsWaited) * 0.5f * perHalfSecond, 0.0f, 1.0f);
}

}  // namespace

void LevelManagerDive::SpawnPremiumAndPowerup() {
  const float pPower = Chance(m_TimeSincePowerup, 0.004f);
  const float pPremium = Chance(m_TimeSinceLastPremium, 0.000005f);
  Pooler* from = nullptr;
  std::vector<engine::Ref<engine::SceneObject>>* list = nullptr;
  if (engine::Random::Value() < pPower) {
    const std::vector<engine::Ref<Consumable>>& powerUps = consumableDatabase.consumbales;
    if (powerUps.empty()) return;
    Consumable* chosen =
        powerUps[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(powerUps.size())))].get();
    if (!chosen || !chosen->canBeSpawned) return;
    m_TimeSincePowerup = 0.0f;
    auto it = powerUpsPoolDictionary.find(chosen->GetConsumableType());
    if (it == powerUpsPoolDictionary.end()) return;
    from = &it->second;
    list = &powerUpList;
  } else if (engine::Random::Value() < pPremium) {
    m_TimeSinceLastPremium = 0.0f;
    auto it = poolDictionary.find(k_PremiumCoinPool);
    if (it == poolDictionary.end()) return;
    from = &it->second;
    list = &premiumCoins;
  } else {
    return;
  }
  if (random < 0 || random >= static_cast<int>(savedCollection.size()) || trolleys.empty()) return;
  const engine::Vec2 point = savedCollection[static_cast<size_t>(random)].specialPickupPoint;
  engine::SceneObject* trolley = trolleys[static_cast<size_t>(currentLevelPart) % trolleys.size()].get();
  engine::SceneObject* pickup =
      from->Get(engine::Vec3(point.x, point.y, 0.0f), trolley ? &trolley->transform() : nullptr);
  if (pickup) list->push_back(pickup);
}

void LevelManagerDive::PowerupSpawnUpdate() {
  m_TimeSincePowerup += engine::Time::DeltaTime();
  m_TimeSinceLastPremium += engine::Time::DeltaTime();
}

void LevelManagerDive::FreePowerUp(engine::SceneObject* pickup) {
  if (!pickup) return;
  const Consumable* powerUp = pickup->GetComponent<Consumable>();
  if (!powerUp) return;
  auto it = powerUpsPoolDictionary.find(powerUp->GetConsumableType());
  if (it != powerUpsPoolDictionary.end()) it->second.Free(pickup);
}

void LevelManagerDive::FreePremiumCoin(engine::SceneObject* coin) {
  auto it = poolDictionary.find(k_PremiumCoinPool);
  if (it != poolDictionary.end()) it->second.Free(coin);
}

void LevelManagerDive::ReleasePickups() {
  if (firstRun) return;
  if (!powerUpList.empty()) {
    engine::SceneObject* oldest = powerUpList.front().get();
    if (!oldest) {
      powerUpList.erase(powerUpList.begin());
    } else if (oldest->transform().position().y >= k_PickupReleaseHeight) {
      FreePowerUp(oldest);
      powerUpList.erase(powerUpList.begin());
    }
  }
  if (!premiumCoins.empty()) {
    engine::SceneObject* oldest = premiumCoins.front().get();
    if (!oldest) {
      premiumCoins.erase(premiumCoins.begin());
    } else if (oldest->transform().position().y >= k_PickupReleaseHeight) {
      FreePremiumCoin(oldest);
      premiumCoins.erase(premiumCoins.begin());
    }
  }
}

void LevelManagerDive::PickupConsumable() {
  if (powerUpList.empty()) return;
  // FreePowerUp ignores null, so the entry is popped even when its object no longer exists.
  FreePowerUp(powerUpList.back().get());
  powerUpList.pop_back();
}
