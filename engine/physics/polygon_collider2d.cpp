/*
 * Maps a polygon's points into the body's space and hands them to the sink, whole if Box2D can
 * take them as one convex polygon, otherwise as triangles.
 */
#include "engine/physics/polygon_collider2d.h"

#include "engine/physics/polygon_triangulation.h"

namespace engine {

void PolygonCollider2D::BuildShapes(const Affine2D& toBody, ShapeSink& sink) const {
  // Fewer than three points give no shape at all.
  if (points.size() < 3) return;
  std::vector<Vec2> mapped;
  mapped.reserve(points.size());
  for (const Vec2& p : points) mapped.push_back(toBody.Apply(offset + p));
  // Box2D polygons are convex and by default have at most 8 vertices. IsConvex accepts either
  // winding, so a mirroring transform does no harm.
  if (mapped.size() <= 8 && IsConvex(mapped)) {
    sink.AddPolygon(mapped.data(), static_cast<int>(mapped.size()));
    return;
  }
  std::vector<Vec2> triangles;
  Triangulate(mapped, triangles);
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) sink.AddPolygon(&triangles[i], 3);
}

void PolygonCollider2D::HashShape(ShapeHasher& hasher) const {
  hasher.Add(static_cast<float>(points.size()));
  for (const Vec2& p : points) hasher.Add(p);
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::PolygonCollider2D, "PolygonCollider2D", engine::Collider2D)
