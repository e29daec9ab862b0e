// The pilot's view of the shaft over a world of a few colliders: each cell is marked exactly
// where the character's box, there, would meet a hazard or a pickup, as if asked one by one.

#include "app/autopilot/shaft_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/obstacles/collision_layers.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ShaftViewTest : public ::testing::Test {
 protected:
  void Box(engine::Vec2 at, engine::Vec2 size, int layer) {
    engine::SceneObject* object = engine::SceneObject::Create("Box");
    object->SetLayer(layer);
    object->transform().SetPosition({at.x, at.y, 0.0f});
    auto* collider = object->AddComponent<engine::BoxCollider2D>();
    collider->size = size;
    collider->isTrigger = true;
  }
  void Circle(engine::Vec2 at, float radius, int layer) {
    engine::SceneObject* object = engine::SceneObject::Create("Circle");
    object->SetLayer(layer);
    object->transform().SetPosition({at.x, at.y, 0.0f});
    auto* collider = object->AddComponent<engine::CircleCollider2D>();
    collider->radius = radius;
    collider->isTrigger = true;
  }
  // The grid as asked cell by cell, the way the view is defined.
  static void CellByCell(float y, const autopilot::ShaftViewSettings& s, const autopilot::ShaftGrid& grid,
                         std::vector<uint8_t>& hazard, std::vector<uint8_t>& pickup) {
    const engine::Vec2 hazardBox(s.characterSize + 2.0f * s.margin, s.characterSize + s.rowStep);
    const engine::Vec2 pickupBox(s.characterSize, s.rowStep);
    for (int r = 0; r < grid.rows; ++r)
      for (int l = 0; l < grid.lanes; ++l) {
        const engine::Vec2 at(grid.LaneX(l), y - static_cast<float>(r) * s.rowStep);
        hazard.push_back(engine::Physics2D::OverlapBox(at, hazardBox, 0.0f, (1 << OBSTACLE) | (1 << ENEMY)) !=
                         nullptr);
        pickup.push_back(engine::Physics2D::OverlapBox(at, pickupBox, 0.0f, (1 << COIN) | (1 << POWERUP)) !=
                         nullptr);
      }
  }
  engine::Engine engine;
};

}  // namespace

TEST_F(ShaftViewTest, EveryCellIsMarkedAsIfAskedAlone) {
  Box({-6.0f, -4.0f}, {4.0f, 1.0f}, OBSTACLE);  // a ledge from the left
  Box({9.0f, -11.0f}, {0.2f, 0.2f}, ENEMY);     // something small
  Circle({0.0f, -14.5f}, 0.5f, OBSTACLE);
  Box({11.5f, -2.0f}, {1.0f, 30.0f}, OBSTACLE);  // the right wall
  Circle({-3.0f, -7.0f}, 0.4f, COIN);
  Circle({4.0f, -1.0f}, 0.4f, POWERUP);
  Box({0.0f, -9.0f}, {1.0f, 1.0f}, 5);  // on a layer the pilot ignores
  engine.Step(kFrame);

  const struct {
    const char* why;
    float laneStep, rowStep, characterSize;
  } cases[] = {
      {"the pilot's own view", 1.0f, 1.0f, 2.5f},
      {"cells that only just meet", 0.5f, 0.75f, 0.5f},
      {"cells with gaps between them", 1.0f, 1.0f, 0.4f},
  };
  for (const auto& c : cases) {
    autopilot::ShaftViewSettings settings;
    settings.laneStep = c.laneStep;
    settings.rowStep = c.rowStep;
    settings.characterSize = c.characterSize;
    autopilot::ShaftGrid grid;
    autopilot::LookAtShaft(0.0f, settings, grid);
    std::vector<uint8_t> hazard, pickup;
    CellByCell(0.0f, settings, grid, hazard, pickup);
    EXPECT_EQ(grid.hazard, hazard) << c.why;
    EXPECT_EQ(grid.pickup, pickup) << c.why;
    EXPECT_GT(std::count(hazard.begin(), hazard.end(), 1), 0) << c.why;
    EXPECT_GT(std::count(pickup.begin(), pickup.end(), 1), 0) << c.why;
  }
}

TEST_F(ShaftViewTest, AReservedGridKeepsItsStorageThroughACrowdedView) {
  // More pickups in view than a look lists at once for some looks, fewer for others.
  for (int i = 0; i < 300; ++i)
    Circle({-11.0f + 0.07f * static_cast<float>(i), -0.05f * static_cast<float>(i)}, 0.2f, COIN);
  Box({0.0f, -6.0f}, {8.0f, 1.0f}, OBSTACLE);
  engine.Step(kFrame);

  autopilot::ShaftViewSettings settings;
  autopilot::ShaftGrid grid;
  autopilot::ReserveShaftView(settings, grid);
  const uint8_t* hazard = grid.hazard.data();
  const uint8_t* pickup = grid.pickup.data();
  const autopilot::SeenCollider* seen = grid.seen.data();
  for (float y : {0.0f, -4.0f, -9.0f, -13.0f, 5.0f}) {
    autopilot::LookAtShaft(y, settings, grid);
    EXPECT_EQ(grid.hazard.data(), hazard) << "at " << y;
    EXPECT_EQ(grid.pickup.data(), pickup) << "at " << y;
    EXPECT_EQ(grid.seen.data(), seen) << "at " << y;
  }
  EXPECT_EQ(grid.hazard.size(), static_cast<size_t>(grid.lanes * grid.rows));
}
