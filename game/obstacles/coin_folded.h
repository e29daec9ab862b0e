#pragma once
// A folded coin line: a level-part object holding a row of hidden coins that unfold one after
// another, optionally traced by a line drawing, when the character touches it. Pooled again, it
// folds back with every coin hidden at its authored place.

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/line_renderer.h"
#include "game/obstacles/obstacle.h"

class Coin_Folded : public Obstacle {
  NIMBORA_COMPONENT(Coin_Folded)
 public:
  std::vector<engine::Ref<engine::SceneObject>> CoinsCollection;  // unfolding order; hidden while folded
  std::vector<engine::Vec2> coinPosition;                         // local positions, also the drawing's
  engine::Ref<engine::LineRenderer> trail;
  int trailPointsCount = 0;
  bool isUseTrail = false;
  float coinsDelay = 0.1f;
  engine::WaitSeconds trailDelay{0.015f};
  engine::WaitSeconds delay{0.1f};
  int length = 0;
  int m_TimeToActivate = 0;
  int m_TimeToActivateTrail = 0;
  engine::Ref<engine::Collider2D> collider;      // the line's own trigger, found on creation
  engine::Ref<engine::AudioSource> audioSource;  // found on creation

  void Spawn(TrackSegment* segment, float t) override;
  // Unfolds the line, once per placement.
  void Impacted() override;
  void Validate() const override;

  bool IsUnfolded() const { return m_Unfolded; }

  void Awake() override;
  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<Coin_Folded>& t);

 private:
  // Two limbs touching the line in one physics step both reach the handler before the disabled
  // collider has ended either contact.
  bool m_Unfolded = false;
};
