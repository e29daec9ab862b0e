/*
 * Dresses a character model by putting an accessory's picture and placement on one of its body
 * parts. The overload that takes a number either clears every part or looks the accessory up in
 * the database and passes it to the other overload, which does the placing. That one records the
 * part it used in prevParentInt, so that the next call can take the old picture off.
 */
#include "game/character/character.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/frame/data_manager.h"

using RuraDARizoravor::Data::DataManager;

namespace {

// Null when the part has no node or the node has no renderer; callers then skip the part's
// picture.
engine::SpriteRenderer* PartRenderer(const BodyParts& part) {
  engine::SceneObject* node = part.bodyPartTransform.get();
  return node ? node->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

void Character::SetupAccesory(int accessory) {
  if (accessory == k_NoAccessory) {
    // Only the pictures go. The nodes keep their last placement, and prevParentInt is left as it
    // is.
    for (const BodyParts& part : bodyParts)
      if (engine::SpriteRenderer* renderer = PartRenderer(part)) renderer->sprite.reset();
    return;
  }
  const DataManager* data = DataManager::Instance();
  const IAccessoriesDatabase* database = data ? data->AccessoriesDatabase() : nullptr;
  const IAccessoriesDatabase::IntMap* byKey = database ? database->DictionaryInt() : nullptr;
  const auto it = byKey ? byKey->find(accessory) : IAccessoriesDatabase::IntMap::const_iterator();
  // byKey is tested first because without a map the iterator is a default one, which must not be
  // compared or followed.
  if (!byKey || it == byKey->end() || !it->second) {
    engine::Log::Error("Can't find the accessory " + std::to_string(accessory), this);
    return;
  }
  SetupAccesory(*it->second);
}

// Walks the parts up to the first one with the accessory's accessoryParent and stops there. When
// no part matches, nothing is placed.
void Character::SetupAccesory(const CharacterAccessories& accessory) {
  const size_t count = bodyParts.size();
  for (size_t i = 0; i < count; ++i) {
    // The old picture is cleared as soon as i differs from the previous index. Going from part 0
    // to part 2, part 0 is cleared when i is 1. A negative index becomes a huge size_t and fails
    // the range test.
    const size_t previous = static_cast<size_t>(prevParentInt);
    if (i != previous && previous < count)
      if (engine::SpriteRenderer* renderer = PartRenderer(bodyParts[previous])) renderer->sprite.reset();
    if (bodyParts[i].accessoryParent != accessory.accessoryParent) continue;
    // Recorded before the checks below, so it names the matching part even when the placement
    // turns out to be missing.
    prevParentInt = static_cast<int>(i);
    const size_t id = static_cast<size_t>(characterID);
    if (id >= accessory.accessoriesPositionData.size()) {
      engine::Log::Error(
          "The accessory '" + accessory.accessoryName + "' has no position data for " + characterName, this);
      return;
    }
    const PositionData& placement = accessory.accessoriesPositionData[id];
    engine::SceneObject* node = bodyParts[i].bodyPartTransform.get();
    if (!node) return;
    node->transform().SetLocalPosition(placement.position);
    node->transform().SetLocalEulerAngles(placement.rotation);
    node->transform().SetLocalScale(placement.scale);
    const auto* picture = accessory.GetComponent<engine::SpriteRenderer>();
    // An accessory without a sprite renderer of its own leaves the part with no picture.
    if (engine::SpriteRenderer* renderer = PartRenderer(bodyParts[i]))
      renderer->sprite = picture ? picture->sprite : nullptr;
    return;
  }
}

void Character::Reflect(engine::TypeBuilder<Character>& t) {
  t.Field("characterName", &Character::characterName)
      .Field("characterID", &Character::characterID)
      .Field("cost", &Character::cost)
      .Field("premiumCost", &Character::premiumCost)
      .Field("theDive", &Character::theDive)
      .Field("newAccessoriesSys", &Character::newAccessoriesSys)
      .Field("accessories", &Character::accessories)
      .Field("bodyParts", &Character::bodyParts)
      .Field("rigidbodys", &Character::rigidbodys)
      .Field("animator", &Character::animator)
      .Field("childAnimator", &Character::childAnimator)
      .Field("icon", &Character::icon)
      .Field("jumpSound", &Character::jumpSound)
      .Field("hitSound", &Character::hitSound)
      .Field("deathSound", &Character::deathSound)
      .Field("prevParentInt", &Character::prevParentInt);
}

NIMBORA_REGISTER_COMPONENT(Character, "Character", engine::Component)
