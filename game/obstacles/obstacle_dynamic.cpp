/*
 * Swaps an obstacle between a whole and a struck look, and undoes the strike when the object is
 * disabled so that it can be placed again. Awake caches the animation's clip and checks the
 * authored sprites. Impacted shows the second sprite and moves the extra objects to the INVINSIBLE
 * layer; OnDisable puts sprite, layers and pose back.
 */
#include "game/obstacles/obstacle_dynamic.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "game/obstacles/collision_layers.h"
#include "game/obstacles/obstacle_content.h"

void ObstacleDynamic::Spawn(TrackSegment*, float) {
  RefuseLanePlacement();
}

void ObstacleDynamic::Validate() const {
  RequireSet(*this, "spriteRenderer", spriteRenderer);
  RequireEntries(*this, "sprites", sprites, 2, "0 whole, 1 struck");
}

void ObstacleDynamic::Awake() {
  // The animation is optional: Validate does not ask for it, and without it the clip stays empty
  // and OnDisable skips the rewind.
  if (anim) clip = anim->clip;
  Validate();
}

void ObstacleDynamic::Impacted() {
  PlayImpactedSound(GetComponent<engine::AudioSource>());
  if (spriteRenderer && sprites.size() > 1) spriteRenderer->sprite = sprites[1];
  if (isUseAddObjects) MoveAdditionalObjects(INVINSIBLE);
}

void ObstacleDynamic::OnDisable() {
  sceneObject().SetLayer(OBSTACLE);
  if (particle) particle->Stop();
  if (isUseAddObjects) MoveAdditionalObjects(OBSTACLE);
  // Only the struck sprite is swapped back, so a different sprite set in the meantime is kept.
  if (spriteRenderer && sprites.size() > 1 && spriteRenderer->sprite == sprites[1])
    spriteRenderer->sprite = sprites[0];
  if (clip) clip->SampleAnimation(sceneObject(), 0.0f);
}

void ObstacleDynamic::MoveAdditionalObjects(int layer) {
  for (size_t i = additionalObjects.size(); i-- > 0;)
    if (engine::SceneObject* object = additionalObjects[i].get()) object->SetLayer(layer);
}

void ObstacleDynamic::Reflect(engine::TypeBuilder<ObstacleDynamic>& t) {
  t.Field("spriteRenderer", &ObstacleDynamic::spriteRenderer)
      .Field("particle", &ObstacleDynamic::particle)
      .Field("sprites", &ObstacleDynamic::sprites)
      .Field("anim", &ObstacleDynamic::anim)
      .Field("isUseAddObjects", &ObstacleDynamic::isUseAddObjects)
      .Field("additionalObjects", &ObstacleDynamic::additionalObjects);
}

NIMBORA_REGISTER_COMPONENT(ObstacleDynamic, "ObstacleDynamic", Obstacle)
