#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world2d.h"
#include "engine/physics/physics_world2d_internal.h"

namespace engine {

using namespace world2d;

namespace {

// With radii switched off, b2Distance sees a circle as its bare centre, so its radius has to be
// added back. A polygon's m_radius is only the skin and counts as 0.
float CoreRadius(const b2Shape& shape) {
  return shape.GetType() == b2Shape::e_circle ? shape.m_radius : 0.0f;
}

// Whether the shape at `xf` meets the fixture's shape, without the polygon skin that the engine
// keeps around them.
bool ShapesMeet(const b2Shape& shape, const b2Transform& xf, const b2Fixture& fixture) {
  const b2Shape& other = *fixture.GetShape();
  b2DistanceInput input;
  input.proxyA.Set(&shape, 0);
  input.proxyB.Set(&other, 0);
  input.transformA = xf;
  input.transformB = fixture.GetBody()->GetTransform();
  input.useRadii = false;
  b2SimplexCache cache;
  // A count of 0 says there is no earlier result to start from; b2Distance reads the cache before
  // it writes it.
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  // A circle of radius 0.5 whose centre is 0.4 from a box meets it, since 0.4 < 0.50001. The small
  // margin makes shapes that just touch, at distance 0, count as well.
  return output.distance < CoreRadius(shape) + CoreRadius(other) + 1e-5f;
}

// How far from the edge of its answer a geometric test must be to give it without the distance
// query: well beyond the query's own rounding, so that the answer is the query's.
constexpr float kClearMargin = 1e-3f;
constexpr float kMeetDistance = 1e-5f;  // ShapesMeet's: shapes nearer than this meet

enum class Verdict { Meets, Misses, Unclear };

// Whether the axis-aligned box (centre, half size) meets the fixture's shape, worked out from the
// geometry of circles and polygons: the distance from a circle's centre to the box, and the
// separation of a polygon from the box along the axes of both. Where the answer lies within
// kClearMargin of turning, it is left to the distance query.
Verdict BoxMeetsShape(b2Vec2 centre, b2Vec2 half, const b2Fixture& fixture) {
  const b2Transform& xf = fixture.GetBody()->GetTransform();
  const b2Shape& shape = *fixture.GetShape();
  if (shape.GetType() == b2Shape::e_circle) {
    const auto& circle = static_cast<const b2CircleShape&>(shape);
    const b2Vec2 p = b2Mul(xf, circle.m_p);
    const float dx = std::max(std::abs(p.x - centre.x) - half.x, 0.0f);
    const float dy = std::max(std::abs(p.y - centre.y) - half.y, 0.0f);
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float reach = circle.m_radius + kMeetDistance;
    if (distance < reach - kClearMargin) return Verdict::Meets;
    if (distance > reach + kClearMargin) return Verdict::Misses;
    return Verdict::Unclear;
  }
  if (shape.GetType() != b2Shape::e_polygon) return Verdict::Unclear;
  const auto& polygon = static_cast<const b2PolygonShape&>(shape);
  b2Vec2 lo(b2_maxFloat, b2_maxFloat), hi(-b2_maxFloat, -b2_maxFloat);
  float separation = -b2_maxFloat;
  for (int i = 0; i < polygon.m_count; ++i) {
    const b2Vec2 v = b2Mul(xf, polygon.m_vertices[i]);
    lo = b2Min(lo, v);
    hi = b2Max(hi, v);
    // The box's corner deepest behind this edge.
    const b2Vec2 n = b2Mul(xf.q, polygon.m_normals[i]);
    separation =
        std::max(separation, b2Dot(n, centre - v) - (std::abs(n.x) * half.x + std::abs(n.y) * half.y));
  }
  separation = std::max({separation, lo.x - (centre.x + half.x), (centre.x - half.x) - hi.x,
                         lo.y - (centre.y + half.y), (centre.y - half.y) - hi.y});
  // Apart along an axis: at least that far apart. Overlapping along every axis of two convex
  // shapes: they overlap.
  if (separation > kMeetDistance + kClearMargin) return Verdict::Misses;
  if (separation < -kClearMargin) return Verdict::Meets;
  return Verdict::Unclear;
}

b2PolygonShape BoxShape(Vec2 size) {
  b2PolygonShape box;
  // Negative sizes work like positive ones. The floor keeps a flat box from becoming a degenerate
  // polygon: size (2, 0) gives half extents 1 and 0.0001.
  box.SetAsBox(std::max(std::abs(size.x) * 0.5f, 1e-4f), std::max(std::abs(size.y) * 0.5f, 1e-4f));
  return box;
}

// Collects the colliders whose shapes truly overlap a query shape.
class OverlapQuery final : public b2QueryCallback {
 public:
  // Bounds only: every fixture the broad phase reports counts (its bounds meet the query's box);
  // otherwise only those whose shape meets the query's shape.
  OverlapQuery(const b2Shape& shape, const b2Transform& xf, std::span<Collider2D*> results, uint32_t mask,
               bool boundsOnly = false)
      : m_shape(shape), m_xf(xf), m_results(results), m_mask(mask), m_boundsOnly(boundsOnly) {}

  // Returning true asks Box2D for the next fixture, returning false ends the query.
  bool ReportFixture(b2Fixture* fixture) override {
    Collider2D* collider = ColliderOf(fixture);
    if (!collider) return true;
    const int layer = collider->sceneObject().layer();
    if (((m_mask >> layer) & 1u) == 0) return true;
    // A collider split into several fixtures is reported once for each, but may fill only one
    // slot. Looking here first also saves the distance test for a collider already found.
    for (int i = 0; i < m_count; ++i)
      if (m_results[static_cast<size_t>(i)] == collider) return true;
    if (!m_boundsOnly && !Overlaps(*fixture)) return true;
    m_results[static_cast<size_t>(m_count++)] = collider;
    // The slot is written before the room is checked, so the span must not be empty; both callers
    // return early in that case.
    return static_cast<size_t>(m_count) < m_results.size();
  }

  int count() const { return m_count; }

 private:
  bool Overlaps(const b2Fixture& fixture) const { return ShapesMeet(m_shape, m_xf, fixture); }

  // Held by reference, so the shape has to outlive the query object.
  const b2Shape& m_shape;
  b2Transform m_xf;
  std::span<Collider2D*> m_results;
  uint32_t m_mask;
  bool m_boundsOnly;
  int m_count = 0;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Queries

int PhysicsWorld2D::Overlap(const b2Shape& shape, const b2Transform& xf, std::span<Collider2D*> results,
                            uint32_t layerMask) {
  // A collider waiting to be built has no fixtures yet, so the broad phase could not find it.
  BuildPendingColliders();
  if (results.empty()) return 0;
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  OverlapQuery query(shape, xf, results, layerMask);
  m_world.QueryAABB(&query, box);
  return query.count();
}

int PhysicsWorld2D::OverlapBox(Vec2 centre, Vec2 size, float angleDegrees, std::span<Collider2D*> results,
                               uint32_t layerMask) {
  const b2PolygonShape box = BoxShape(size);
  b2Transform xf(ToB2(centre), b2Rot(angleDegrees * kDeg2Rad));
  return Overlap(box, xf, results, layerMask);
}

// Coarser and cheaper than OverlapBox: the exact test is skipped and the shape passed on is a mere
// placeholder. Box2D stores its boxes with a margin, so a collider slightly outside the box can be
// counted too.
int PhysicsWorld2D::OverlapBoxBounds(Vec2 centre, Vec2 size, std::span<Collider2D*> results,
                                     uint32_t layerMask) {
  BuildPendingColliders();
  if (results.empty()) return 0;
  const b2Vec2 half(std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f);
  b2AABB box;
  box.lowerBound = ToB2(centre) - half;
  box.upperBound = ToB2(centre) + half;
  b2PolygonShape unused;
  OverlapQuery query(unused, b2Transform(), results, layerMask, true);
  m_world.QueryAABB(&query, box);
  return query.count();
}

int PhysicsWorld2D::OverlapCircle(Vec2 centre, float radius, std::span<Collider2D*> results,
                                  uint32_t layerMask) {
  b2CircleShape circle;
  circle.m_radius = std::abs(radius);
  b2Transform xf(ToB2(centre), b2Rot(0.0f));
  return Overlap(circle, xf, results, layerMask);
}

int PhysicsWorld2D::OverlapPoint(Vec2 point, std::span<Collider2D*> results, uint32_t layerMask) {
  // With radius 0 the test becomes whether the point lies in the shape or within 1e-5 of it.
  return OverlapCircle(point, 0.0f, results, layerMask);
}

bool PhysicsWorld2D::OverlapBox(const Collider2D& collider, Vec2 centre, Vec2 size) const {
  // The half size BoxShape gives the distance query.
  const b2Vec2 half(std::max(std::abs(size.x) * 0.5f, 1e-4f), std::max(std::abs(size.y) * 0.5f, 1e-4f));
  for (const b2Fixture* fixture : collider.m_fixtures) {
    const Verdict verdict = BoxMeetsShape(ToB2(centre), half, *fixture);
    if (verdict == Verdict::Meets) return true;
    if (verdict == Verdict::Unclear &&
        ShapesMeet(BoxShape(size), b2Transform(ToB2(centre), b2Rot(0.0f)), *fixture))
      return true;
  }
  return false;
}

// Joins the boxes of every child of every fixture at the body's current transform. The first box
// overwrites min and max, so their old values do not matter; without fixtures both stay untouched
// and the result is false.
bool PhysicsWorld2D::Bounds(const Collider2D& collider, Vec2& min, Vec2& max) const {
  bool any = false;
  for (const b2Fixture* fixture : collider.m_fixtures) {
    const b2Shape& shape = *fixture->GetShape();
    for (int child = 0; child < shape.GetChildCount(); ++child) {
      b2AABB box;
      shape.ComputeAABB(&box, fixture->GetBody()->GetTransform(), child);
      if (!any) {
        min = ToVec(box.lowerBound);
        max = ToVec(box.upperBound);
        any = true;
      } else {
        min = glm::min(min, ToVec(box.lowerBound));
        max = glm::max(max, ToVec(box.upperBound));
      }
    }
  }
  return any;
}

}  // namespace engine
