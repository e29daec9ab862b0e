#pragma once
// A playable character: the root component of a character template. Its name, identity and
// prices, its articulated body, animator and sounds, and the body parts that can show an accessory.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite.h"
#include "game/character/character_accessories.h"
#include "game/character/character_id.h"

// A body part that can show an accessory; its node carries the sprite renderer that shows it.
struct BodyParts {
  AccessoryParent accessoryParent = AccessoryParent::HEAD;
  engine::Ref<engine::SceneObject> bodyPartTransform;

  static void Reflect(engine::TypeBuilder<BodyParts>& t) {
    t.Field("accessoryParent", &BodyParts::accessoryParent)
        .Field("bodyPartTransform", &BodyParts::bodyPartTransform);
  }
};

class Character : public engine::Component {
  NIMBORA_COMPONENT(Character)
 public:
  std::string characterName;
  CharacterID characterID = CharacterID::AD;
  int cost = 0;         // coins; 0: not sold for coins
  int premiumCost = 0;  // premium currency; 0 or less: not sold for it
  bool theDive = false;
  bool newAccessoriesSys = false;
  std::vector<engine::Ref<CharacterAccessories>> accessories;
  std::vector<BodyParts> bodyParts;  // search order
  std::vector<engine::Ref<engine::Rigidbody2D>> rigidbodys;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Animator> childAnimator;
  std::shared_ptr<engine::Sprite> icon;
  std::shared_ptr<engine::AudioClip> jumpSound;
  std::shared_ptr<engine::AudioClip> hitSound;
  std::shared_ptr<engine::AudioClip> deathSound;
  int prevParentInt = 0;  // index in bodyParts of the part that last received an accessory

  static constexpr int k_NoAccessory = -1;

  // Puts the accessory with that key of the accessory database's position map on this model, on
  // the first body part it is worn on, placed for this character; -1 takes every accessory off.
  void SetupAccesory(int accessory);
  void SetupAccesory(const CharacterAccessories& accessory);

  static void Reflect(engine::TypeBuilder<Character>& t);
};
