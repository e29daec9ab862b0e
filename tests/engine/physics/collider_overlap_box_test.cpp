// A collider's own box test (Collider2D::OverlapBox) decides most boxes from the geometry of its
// circles and polygons; it must answer exactly as the distance query it stands in for, near the
// edge of the shape as well as far from it.

#include <gtest/gtest.h>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/polygon_collider2d.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

// The distance query's answer: the box and the shape, without skins, nearer than 1e-5.
bool DistanceSaysMeet(const b2Shape& shape, const b2Transform& at, Vec2 centre, Vec2 size) {
  b2PolygonShape box;
  box.SetAsBox(std::max(std::abs(size.x) * 0.5f, 1e-4f), std::max(std::abs(size.y) * 0.5f, 1e-4f));
  b2DistanceInput input;
  input.proxyA.Set(&box, 0);
  input.proxyB.Set(&shape, 0);
  input.transformA = b2Transform(b2Vec2(centre.x, centre.y), b2Rot(0.0f));
  input.transformB = at;
  input.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  const float radius = shape.GetType() == b2Shape::e_circle ? shape.m_radius : 0.0f;
  return output.distance < radius + 1e-5f;
}

struct Case {
  std::string name;
  std::function<Collider2D*(SceneObject&)> make;  // the collider, its object placed already
  Vec2 position;
  float degrees;
  std::function<void(b2PolygonShape&, b2CircleShape&, const b2Shape*&)> shape;  // the same shape for Box2D
};

}  // namespace

TEST(ColliderOverlapBox, AnswersAsTheDistanceQueryEverywhere) {
  const std::vector<Case> cases = {
      {"circle",
       [](SceneObject& o) { return o.AddComponent<CircleCollider2D>(); },
       {0.3f, -0.2f},
       0.0f,
       [](b2PolygonShape&, b2CircleShape& c, const b2Shape*& s) {
         c.m_radius = 0.5f;
         s = &c;
       }},
      {"box",
       [](SceneObject& o) {
         auto* box = o.AddComponent<BoxCollider2D>();
         box->size = {1.5f, 0.5f};
         return box;
       },
       {2.0f, 1.0f},
       0.0f,
       [](b2PolygonShape& p, b2CircleShape&, const b2Shape*& s) {
         p.SetAsBox(0.75f, 0.25f);
         s = &p;
       }},
      {"turned box",
       [](SceneObject& o) {
         auto* box = o.AddComponent<BoxCollider2D>();
         box->size = {1.5f, 0.5f};
         return box;
       },
       {-1.0f, 0.5f},
       30.0f,
       [](b2PolygonShape& p, b2CircleShape&, const b2Shape*& s) {
         p.SetAsBox(0.75f, 0.25f);
         s = &p;
       }},
      {"triangle",
       [](SceneObject& o) {
         auto* polygon = o.AddComponent<PolygonCollider2D>();
         polygon->points = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
         return polygon;
       },
       {0.0f, 0.0f},
       0.0f,
       [](b2PolygonShape& p, b2CircleShape&, const b2Shape*& s) {
         const b2Vec2 v[3] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
         p.Set(v, 3);
         s = &p;
       }},
  };
  const std::vector<Vec2> sizes = {{3.5f, 3.5f}, {2.5f, 1.0f}, {0.01f, 0.01f}, {0.0f, 0.6f}};
  for (const Case& c : cases) {
    Engine engine;
    SceneObject* o = SceneObject::Create(c.name);
    o->transform().SetPosition({c.position.x, c.position.y, 0.0f});
    o->transform().SetLocalEulerAngles({0.0f, 0.0f, c.degrees});
    Collider2D* collider = c.make(*o);
    engine.Step(kStep);
    b2PolygonShape polygon;
    b2CircleShape circle;
    const b2Shape* shape = nullptr;
    c.shape(polygon, circle, shape);
    const b2Transform at(b2Vec2(c.position.x, c.position.y), b2Rot(c.degrees * b2_pi / 180.0f));
    int meets = 0, misses = 0;
    for (const Vec2 size : sizes)
      for (float x = -4.0f; x <= 4.0f; x += 0.037f)
        for (float y = -4.0f; y <= 4.0f; y += 0.041f) {
          const Vec2 centre = c.position + Vec2(x, y);
          const bool expected = DistanceSaysMeet(*shape, at, centre, size);
          ASSERT_EQ(collider->OverlapBox(centre, size), expected)
              << c.name << ", box " << size.x << "x" << size.y << " at " << centre.x << "," << centre.y;
          ++(expected ? meets : misses);
        }
    // The sweep crossed the shape's edge many times, from both sides.
    EXPECT_GT(meets, 1000) << c.name;
    EXPECT_GT(misses, 1000) << c.name;
  }
}

TEST(ColliderOverlapBox, BoxesTouchingTheEdgeAnswerAsTheDistanceQuery) {
  // A circle of radius 0.5 at the origin and a box whose right side stands `gap` left of it.
  Engine engine;
  Collider2D* circle = SceneObject::Create("circle")->AddComponent<CircleCollider2D>();
  engine.Step(kStep);
  b2CircleShape shape;
  shape.m_radius = 0.5f;
  const b2Transform at(b2Vec2(0.0f, 0.0f), b2Rot(0.0f));
  for (const float gap : {-2e-3f, -5e-4f, 0.0f, 5e-6f, 2e-5f, 5e-4f, 2e-3f}) {
    const Vec2 size(1.0f, 1.0f);
    const Vec2 centre(-0.5f - gap - 0.5f, 0.0f);
    EXPECT_EQ(circle->OverlapBox(centre, size), DistanceSaysMeet(shape, at, centre, size)) << "gap " << gap;
  }
}
