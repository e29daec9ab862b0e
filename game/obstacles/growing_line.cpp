/*
 * Reveals a row of elements one at a time, with an optional trail, when StartGrowing is called,
 * and folds it back on disable. Awake sets the element count and the wait that later runs use. The
 * two routines advance counters kept in the component, so a restart has to stop both before it
 * resets them.
 */
#include "game/obstacles/growing_line.h"

#include "engine/core/scene_object.h"
#include "game/obstacles/line_unfolding.h"

namespace {
// The routines are started under these names so that StartGrowing can stop an earlier run.
constexpr const char* kGrowRoutine = "Grow";
constexpr const char* kTraceRoutine = "Trace";
}  // namespace

void GrowingLine::Validate() const {
  line_unfolding::CheckContent(*this, "PointsCollection", PointsCollection, "pointPosition", pointPosition,
                               isUseTrail, trail);
}

void GrowingLine::Awake() {
  delay = engine::WaitSeconds{pointsDelay};
  length = static_cast<int>(PointsCollection.size());
  if (trail) trail->SetPositionCount(trailPointsCount);
  Validate();
}

void GrowingLine::StartGrowing() {
  // A second start (two zones on one line) begins again instead of doubling the pace.
  StopRoutine(kTraceRoutine);
  StopRoutine(kGrowRoutine);
  // Reset after the old routines are stopped and before the new ones read the counters by
  // reference.
  m_TimeToActivate = 0;
  m_TimeToActivateTrail = 0;
  if (isUseTrail && trail)
    StartRoutine(kTraceRoutine, line_unfolding::DrawTrace(trail, pointPosition, m_TimeToActivateTrail, length,
                                                          trailPointsCount, trailDelay));
  StartRoutine(kGrowRoutine, line_unfolding::ShowElements(PointsCollection, m_TimeToActivate, length, delay));
}

void GrowingLine::OnDisable() {
  // The length was set in Awake, so the elements are hidden and put back even if the line never
  // grew.
  line_unfolding::FoldBack(PointsCollection, pointPosition, length, trail.get());
}

void GrowingLine::Reflect(engine::TypeBuilder<GrowingLine>& t) {
  t.Field("PointsCollection", &GrowingLine::PointsCollection)
      .Field("pointPosition", &GrowingLine::pointPosition)
      .Field("trail", &GrowingLine::trail)
      .Field("trailPointsCount", &GrowingLine::trailPointsCount)
      .Field("isUseTrail", &GrowingLine::isUseTrail)
      .Field("pointsDelay", &GrowingLine::pointsDelay)
      .Field("collider", &GrowingLine::collider)
      .Field("audioSource", &GrowingLine::audioSource)
      .Op("StartGrowing", &GrowingLine::StartGrowing);
}

NIMBORA_REGISTER_COMPONENT(GrowingLine, "GrowingLine", engine::Component)
