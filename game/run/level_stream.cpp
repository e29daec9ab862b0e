// The level stream of the run manager: parsing and pooling a theme's parts, drawing the next
// part, placing it in the next trolley, recycling what has risen out of view, and clearing up.

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/reflect/content_error.h"
#include "game/frame/play_capacity.h"
#include "game/run/level_manager_dive.h"
#include "game/run/level_part_json.h"

namespace {

// A part that names an object no template provides could never be placed whole.
void CheckTemplatesKnown(const StLevelPartCollection& part,
                         const std::set<std::string, std::less<>>& templates, const std::string& file) {
  // Stops at the first unknown name and reports its index in the list.
  for (size_t i = 0; i < part.listOfLevelParts.size(); ++i) {
    const std::string& name = part.listOfLevelParts[i].instanceName;
    if (!templates.contains(name))
      throw engine::ContentError(file, "", "listOfLevelParts[" + std::to_string(i) + "].instanceName",
                                 "'" + name + "' is not a template of the theme's levelPartObjects");
  }
}

}  // namespace

void LevelManagerDive::FillPool() {
  const LevelPartData& data = m_CurrentThemeData.LevelParts;
  std::set<std::string, std::less<>> templates;
  for (const PooledObjects& pooled : data.levelPartObjects)
    if (pooled.LevelPartObject) templates.insert(pooled.LevelPartObject->name());

  savedCollection.resize(static_cast<size_t>(levelPartsAmount));
  for (int index = levelPartsAmount - 1; index >= 0; --index) {
    const LevelPartFile& file = data.levelPartsAll[static_cast<size_t>(index)];
    if (!file)
      throw engine::ContentError("", "", "levelPartsAll[" + std::to_string(index) + "]",
                                 "no level-part file is set");
    savedCollection[static_cast<size_t>(index)] = ParseLevelPart(*file);
    CheckTemplatesKnown(savedCollection[static_cast<size_t>(index)], templates, file->path);
  }
  // A trolley carries one part's objects, a premium coin and a power-up: room for the largest
  // part now, so that moving objects onto it never grows its list in the middle of a run.
  size_t largestPart = 0;
  for (const StLevelPartCollection& part : savedCollection)
    largestPart = std::max(largestPart, part.listOfLevelParts.size());
  for (const engine::Ref<engine::SceneObject>& trolley : trolleys)
    if (engine::SceneObject* t = trolley.get()) t->transform().ReserveChildren(largestPart + 2);
  // Every trolley may be in motion at once; each places one pickup at most, a power-up or a
  // premium coin, which is released before its trolley is recycled.
  movedTrolleys.Reserve(trolleys.size(), largestPart);
  movedTroleysStruct.trolleyChildes.reserve(largestPart);
  powerUpList.reserve(trolleys.size());
  premiumCoins.reserve(trolleys.size());

  for (size_t i = data.levelPartObjects.size(); i-- > 0;) {
    const PooledObjects& pooled = data.levelPartObjects[i];
    engine::SceneObject* original = pooled.LevelPartObject.get();
    if (!original) {
      engine::Log::Error("Level-part template " + std::to_string(i) + " of the theme is not set", this);
      continue;
    }
    auto [it, added] = poolDictionary.try_emplace(original->name(), original, pooled.amount);
    if (!added) engine::Log::Error("Two level-part templates are named '" + original->name() + "'", this);
    pool = &it->second;
  }

  const std::vector<engine::Ref<Consumable>>& powerUps = consumableDatabase.consumbales;
  for (size_t i = powerUps.size(); i-- > 0;)
    if (Consumable* powerUp = powerUps[i].get())
      powerUpsPoolDictionary.try_emplace(powerUp->GetConsumableType(), &powerUp->sceneObject(), 2);
  ReserveForLoadedContent(engine::Engine::Get());
}

// Picks a stage from the distance, then draws among the parts of that stage and all earlier ones.
// With counts beginning 4, 7, a distance of 500 gives stage 1 and a draw among the first 7 parts,
// while exactly 400 is still stage 0. tempRandom carries the last draw over to the next call so
// that a part does not follow itself.
int LevelManagerDive::RandomStageGenerator(const std::vector<int>& partsCount) {
  const float d = m_TotalWorldDistance;
  const int stage = d <= 400.0f    ? 0
                    : d <= 600.0f  ? 1
                    : d <= 900.0f  ? 2
                    : d <= 1200.0f ? 3
                    : d <= 1500.0f ? 4
                                   : 5;
  const int count =
      static_cast<size_t>(stage) < partsCount.size() ? partsCount[static_cast<size_t>(stage)] : 0;
  // With a single candidate the no-repeat draw could never end: that part repeats instead.
  int drawn = engine::Random::Range(0, count);
  if (count > 1)
    while (drawn == tempRandom) drawn = engine::Random::Range(0, count);
  tempRandom = drawn;
  return drawn;
}

// Fills movedTroleysStruct for the current trolley and queues it in movedTrolleys. The early
// returns leave the queue as it was.
void LevelManagerDive::GetLevelPart() {
  if (trolleys.empty() || savedCollection.empty()) return;
  engine::SceneObject* trolley = trolleys[static_cast<size_t>(currentLevelPart) % trolleys.size()].get();
  if (!trolley) return;
  movedTroleysStruct.trolley = trolley;
  random = RandomStageGenerator(m_CurrentThemeData.LevelParts.countStageParts);
  if (random < 0 || random >= static_cast<int>(savedCollection.size())) return;
  const StLevelPartCollection& part = savedCollection[static_cast<size_t>(random)];
  const size_t n = part.listOfLevelParts.size();
  trans = &trolley->transform();
  movedTroleysStruct.trolleyChildes.resize(n);
  // FreeTrolleyObjects needs this number later to look up which pool each object came from.
  movedTroleysStruct.savedCollectionNumber = random;
  for (size_t i = n; i-- > 0;) {
    const LevelPartObject& o = part.listOfLevelParts[i];
    auto it = poolDictionary.find(o.instanceName);
    if (it == poolDictionary.end()) {
      // The record is reused from part to part, so an untouched slot would still refer to an
      // object of an earlier part.
      movedTroleysStruct.trolleyChildes[i].reset();
      continue;
    }
    const engine::Quat rotation = engine::EulerDegrees(0.0f, 0.0f, o.rotation);
    movedTroleysStruct.trolleyChildes[i] =
        it->second.Get(engine::Vec3(o.position.x, o.position.y, 0.0f), rotation, trans);
  }
  SpawnPremiumAndPowerup();
  movedTrolleys.push_back(movedTroleysStruct);
  // Switched on last, once its objects are in place.
  if (engine::SceneObject* placed = movedTrolleys.back().trolley.get()) placed->SetActive(true);
}

void LevelManagerDive::AdvanceLevelPart() {
  if (!canFree || trolleys.empty() || random < 0 || random >= static_cast<int>(savedCollection.size()))
    return;
  engine::SceneObject* current = trolleys[static_cast<size_t>(currentLevelPart) % trolleys.size()].get();
  if (!current) return;
  // random is still the part on the current trolley here. With a partLength of 30, the next part
  // is fetched once that trolley has risen above 30.01.
  const float limit = static_cast<float>(savedCollection[static_cast<size_t>(random)].partLength) + 0.01f;
  if (current->transform().position().y > limit) {
    // Steps 0 to 5 and round again, one for each of the six trolleys.
    currentLevelPart = currentLevelPart == 5 ? 0 : currentLevelPart + 1;
    GetLevelPart();
  }
}

// Slot i of trolleyChildes belongs to object i of the saved part, whose name is the pool's key.
// savedCollection must therefore not be refilled while trolleys are still queued.
void LevelManagerDive::FreeTrolleyObjects(const TempStruct& moving) {
  const size_t number = static_cast<size_t>(moving.savedCollectionNumber);
  // A negative number becomes a huge one in the cast and is turned away here too.
  if (number >= savedCollection.size()) return;
  const std::vector<LevelPartObject>& objects = savedCollection[number].listOfLevelParts;
  for (size_t i = moving.trolleyChildes.size(); i-- > 0;) {
    if (i >= objects.size()) continue;
    auto it = poolDictionary.find(objects[i].instanceName);
    if (it != poolDictionary.end()) it->second.Free(moving.trolleyChildes[i].get());
  }
}

void LevelManagerDive::ParkTrolley(engine::SceneObject* trolley) {
  if (!trolley) return;
  trolley->SetActive(false);
  // Back to the origin, because AdvanceLevelPart measures a part's rise from height 0; a trolley
  // left high up would call for the next part at once.
  trolley->transform().SetPosition(engine::Vec3(0.0f));
}

void LevelManagerDive::RecycleTrolley() {
  if (movedTrolleys.empty()) return;
  TempStruct& oldest = movedTrolleys.front();
  engine::SceneObject* trolley = oldest.trolley.get();
  if (!trolley || trolley->transform().position().y <= k_RecycleHeight) return;
  trolley->SetActive(false);
  FreeTrolleyObjects(oldest);
  trolley->transform().SetPosition(engine::Vec3(0.0f));
  movedTrolleys.pop_front();
}

// Objects go back first and the pools are destroyed after, because FreeTrolleyObjects finds the
// pools through poolDictionary.
void LevelManagerDive::ClearPoolDestroyObjects() {
  for (size_t i = movedTrolleys.size(); i-- > 0;) {
    FreeTrolleyObjects(movedTrolleys[i]);
    ParkTrolley(movedTrolleys[i].trolley.get());
  }
  movedTrolleys.clear();
  while (!premiumCoins.empty()) {
    // Each pickup is handed back before its entry is removed, as the list holds the reference used
    // to reach it.
    FreePremiumCoin(premiumCoins.back().get());
    premiumCoins.pop_back();
  }
  while (!powerUpList.empty()) {
    FreePowerUp(powerUpList.back().get());
    powerUpList.pop_back();
  }
  for (auto& [name, levelPool] : poolDictionary) levelPool.Destroy();
  poolDictionary.clear();
  for (auto& [type, powerUpPool] : powerUpsPoolDictionary) powerUpPool.Destroy();
  powerUpsPoolDictionary.clear();
  // It pointed into poolDictionary, whose entries are now gone.
  pool = nullptr;
}

// Empties the queue but keeps the pools, so GetLevelPart can fill trolleys again without another
// FillPool. Trolleys are switched off and moved to the origin only when rerunAfterGameOver is set;
// otherwise they stay where they are.
void LevelManagerDive::ClearsMovingTrolleys() {
  for (size_t i = movedTrolleys.size(); i-- > 0;) {
    FreeTrolleyObjects(movedTrolleys[i]);
    if (rerunAfterGameOver) ParkTrolley(movedTrolleys[i].trolley.get());
  }
  movedTrolleys.clear();
  while (!premiumCoins.empty()) {
    FreePremiumCoin(premiumCoins.back().get());
    premiumCoins.pop_back();
  }
}
