#pragma once
// A trigger zone ahead of a dormant obstacle: when the character first enters it, it plays the
// obstacle's animation and sound or starts its growing line. It fires once per placement.

#include <memory>

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"
#include "game/obstacles/collision_layers.h"
#include "game/obstacles/growing_line.h"

class TriggerForObstacle : public engine::Component {
  NIMBORA_COMPONENT(TriggerForObstacle)
 public:
  static constexpr int k_PlayerLayerIndex = CHARACTER;

  engine::Ref<engine::Animation> obstacleAnimation;
  std::shared_ptr<engine::AudioClip> sound;
  engine::Ref<engine::AudioSource> audioSource;  // the zone's own, found at start
  bool isTriggered = false;
  bool isForGrow = false;
  engine::Ref<engine::ParticleSystem> particle;  // played on every contact
  engine::Ref<GrowingLine> obstacle;

  void ObstacleGrow();
  // Throws a ContentError naming the object and the field when the zone cannot be built.
  void Validate() const;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  static void Reflect(engine::TypeBuilder<TriggerForObstacle>& t);
};
