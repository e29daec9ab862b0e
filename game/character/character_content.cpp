/*
 * Walks a tree of built objects and throws a ContentError at the first fault, so one call reports
 * one problem. Characters are checked first, then accessories, effect containers, the catalogues
 * of game and run managers, and last each power-up component. The checks only read the tree, and
 * returning normally means that every one of them passed.
 */
#include "game/character/character_content.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/reflect/content_error.h"
#include "engine/render/sprite_renderer.h"
#include "game/character/character.h"
#include "game/character/character_accessories.h"
#include "game/character/character_fx_container.h"
#include "game/frame/game_manager.h"
#include "game/powerups/consumable.h"
#include "game/run/level_manager_dive.h"

namespace {

// Must grow together with CharacterID. The accessory error message below spells the number out as
// text and has to be changed with it.
constexpr size_t kCharacterCount = 7;  // the values of CharacterID

// The index goes into the field name, so a fault in the third body part is reported as
// Character.bodyParts[2].bodyPartTransform. The null test comes first because the renderer test
// dereferences the node.
void ValidateCharacter(const Character& character) {
  for (size_t i = 0; i < character.bodyParts.size(); ++i) {
    const engine::SceneObject* node = character.bodyParts[i].bodyPartTransform.get();
    const std::string field = "Character.bodyParts[" + std::to_string(i) + "].bodyPartTransform";
    if (!node) throw engine::ContentError("", character.sceneObject().Path(), field, "is not set");
    if (!node->GetComponent<engine::SpriteRenderer>())
      throw engine::ContentError("", character.sceneObject().Path(), field,
                                 "'" + node->name() + "' has no SpriteRenderer to show an accessory");
  }
}

}  // namespace

void ValidateAccessory(const CharacterAccessories& accessory) {
  const size_t count = accessory.accessoriesPositionData.size();
  // Only too few entries are a fault: 6 throws, while 7 or 8 pass.
  if (count < kCharacterCount)
    throw engine::ContentError("", accessory.sceneObject().Path(),
                               "CharacterAccessories.accessoriesPositionData",
                               "needs an entry for each of the 7 characters, found " + std::to_string(count));
}

void CheckCharacterContent(engine::SceneObject& root) {
  for (const Character* character : root.GetComponentsInChildren<Character>(true))
    ValidateCharacter(*character);
  for (const CharacterAccessories* accessory : root.GetComponentsInChildren<CharacterAccessories>(true))
    ValidateAccessory(*accessory);
  // These objects bring their own checks, and whatever those throw leaves this function unchanged
  // and ends the walk.
  for (const CharacterFxContainer* container : root.GetComponentsInChildren<CharacterFxContainer>(true))
    container->Validate();
  for (const GameManager* manager : root.GetComponentsInChildren<GameManager>(true))
    manager->m_ConsumableDatabase.Validate();
  for (const LevelManagerDive* run : root.GetComponentsInChildren<LevelManagerDive>(true))
    run->consumableDatabase.Validate();
  // A catalogue entry without its effect would leave every effect container that lists it empty.
  for (const Consumable* consumable : root.GetComponentsInChildren<Consumable>(true))
    if (!consumable->activatedParticle)
      throw engine::ContentError("", consumable->sceneObject().Path(),
                                 consumable->GetType().name + ".activatedParticle",
                                 "is not set: a power-up needs the effect it shows on the character");
}
