#include "game/obstacles/magnet_character.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

void MagnetCharacter::Awake() {
  const engine::SceneObject* groundObject = engine::SceneObject::FindWithTag(kGroundTag);
  ground = groundObject ? groundObject->GetComponent<PlayerFAttraction>() : nullptr;
  // The attractor is another object of the scene, so its absence is only known here.
  if (!ground)
    engine::Log::Error("MagnetCharacter.ground: no object tagged \"ground\" has a PlayerFAttraction", this);
}

void MagnetCharacter::FixedUpdate() {
  if (ground) ground->Attract(transform());
}

NIMBORA_REGISTER_COMPONENT(MagnetCharacter, "MagnetCharacter", engine::Component)
