/*
 * Keeps the line's points and guards access to them by index, converting to world space on
 * request.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  // Clamped before the cast, because a negative count would become a huge size_t.
  positions.resize(static_cast<size_t>(std::max(count, 0)), Vec3(0.0f));
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("Line point " + std::to_string(index) + " is outside the line's " +
                   std::to_string(positionCount()) + " points",
               this);
    return;
  }
  positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  // Unlike SetPosition, a bad index is not reported and gives the origin; for a line in local
  // space, WorldPosition then returns the object's own position.
  if (index < 0 || index >= positionCount()) return Vec3(0.0f);
  return positions[static_cast<size_t>(index)];
}

Vec3 LineRenderer::WorldPosition(int index) const {
  const Vec3 p = GetPosition(index);
  return useWorldSpace ? p : transform().TransformPoint(p);
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::LineRenderer, "LineRenderer", engine::Renderer)
