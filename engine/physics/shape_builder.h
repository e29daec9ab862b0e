#pragma once
// What colliders use to describe their shapes: the affine map from the collider's local plane
// into the frame of the body that carries it, a sink that receives the resulting convex pieces,
// and a hash that tells when a collider's shape fields have changed.

#include <cstdint>
#include <cstring>

#include "engine/core/math.h"

namespace engine {

// p -> origin + p.x * xAxis + p.y * yAxis. Holds translation, rotation, scale and mirroring.
struct Affine2D {
  Vec2 origin{0.0f};
  Vec2 xAxis{1.0f, 0.0f};
  Vec2 yAxis{0.0f, 1.0f};

  Vec2 Apply(Vec2 p) const { return origin + p.x * xAxis + p.y * yAxis; }
  float MaxScale() const;
  bool NearlyEquals(const Affine2D& other, float tolerance) const;
};

class ShapeSink {
 public:
  // A convex polygon of 3 to 8 points in the body's frame; degenerate ones are dropped.
  virtual void AddPolygon(const Vec2* points, int count) = 0;
  virtual void AddCircle(Vec2 centre, float radius) = 0;

 protected:
  ~ShapeSink() = default;
};

class ShapeHasher {
 public:
  void Add(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    m_hash = (m_hash ^ bits) * 1099511628211ull;
  }
  void Add(bool value) { Add(value ? 1.0f : 0.0f); }
  void Add(Vec2 value) {
    Add(value.x);
    Add(value.y);
  }
  uint64_t value() const { return m_hash; }

 private:
  uint64_t m_hash = 1469598103934665603ull;
};

}  // namespace engine
