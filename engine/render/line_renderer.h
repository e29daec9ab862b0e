#pragma once
// Draws a polyline through its points, in world space or relative to its object, with a width
// and colour that run from the first point to the last.

#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
  NIMBORA_COMPONENT(LineRenderer)
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor;
  Color endColor;

  RendererKind kind() const override { return RendererKind::Line; }

  int positionCount() const { return static_cast<int>(positions.size()); }
  // Growing adds points at the origin; shrinking drops the last ones. Negative counts are 0.
  void SetPositionCount(int count);
  // An index outside the points is reported and changes nothing.
  void SetPosition(int index, const Vec3& position);
  Vec3 GetPosition(int index) const;
  // The points in world units, whatever the space they are kept in.
  Vec3 WorldPosition(int index) const;

  static void Reflect(TypeBuilder<LineRenderer>& t) {
    t.Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor);
  }
};

}  // namespace engine
