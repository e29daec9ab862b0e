#pragma once
// A dormant line of elements in a level part that appears point by point when its trigger zone
// notices the character, optionally traced by a line drawing, and folds back when pooled again.

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/line_renderer.h"

class GrowingLine : public engine::Component {
  NIMBORA_COMPONENT(GrowingLine)
 public:
  std::vector<engine::Ref<engine::SceneObject>> PointsCollection;  // growing order; hidden until grown
  std::vector<engine::Vec2> pointPosition;                         // local positions, also the drawing's
  engine::Ref<engine::LineRenderer> trail;
  int trailPointsCount = 0;
  bool isUseTrail = false;
  float pointsDelay = 0.025f;
  engine::WaitSeconds trailDelay{0.025f};
  engine::WaitSeconds delay{0.025f};
  int length = 0;
  int m_TimeToActivate = 0;
  int m_TimeToActivateTrail = 0;
  engine::Ref<engine::Collider2D> collider;
  engine::Ref<engine::AudioSource> audioSource;

  void StartGrowing();
  // Throws a ContentError naming the object and the field when the line cannot be built.
  void Validate() const;

  void Awake() override;
  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<GrowingLine>& t);
};
