#pragma once
// An obstacle with an animated pose that changes its sprite when struck, and can take further
// objects (its other colliders) out of the character's way with it.

#include <memory>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/obstacles/obstacle.h"

class ObstacleDynamic : public Obstacle {
  NIMBORA_COMPONENT(ObstacleDynamic)
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::ParticleSystem> particle;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;  // 0 whole, 1 struck
  engine::Ref<engine::Animation> anim;
  bool isUseAddObjects = false;
  std::vector<engine::Ref<engine::SceneObject>> additionalObjects;

  void Spawn(TrackSegment* segment, float t) override;
  // Only the sound of the base impact: the animated pose is left as it is.
  void Impacted() override;
  void Validate() const override;

  void Awake() override;
  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<ObstacleDynamic>& t);

 private:
  void MoveAdditionalObjects(int layer);

  std::shared_ptr<engine::AnimationClip> clip;  // anim's clip, sampled at 0 to reset the pose
};
