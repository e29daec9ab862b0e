#pragma once
// A growing line behind its trigger zone, and a character body that dives into the zone: the
// zone is a real 2D trigger, the character a dynamic body on the character's layer.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "game/obstacles/growing_line.h"
#include "game/obstacles/trigger_for_obstacle.h"

namespace obstacles_test {

class DiveZoneTest : public ::testing::Test {
 protected:
  static constexpr int kPoints = 8;
  static constexpr float kFrame = 0.005f;

  DiveZoneTest() {
    lineObject->SetActive(false);
    line = lineObject->AddComponent<GrowingLine>();
    for (int i = 0; i < kPoints; ++i) {
      engine::SceneObject* point = Child(*lineObject, "Point" + std::to_string(i));
      point->SetActive(false);
      line->PointsCollection.push_back(point);
      line->pointPosition.push_back({0.5f * static_cast<float>(i), 0.25f * static_cast<float>(i)});
    }
    engine::SceneObject* trailObject = Child(*lineObject, "Trail");
    trailObject->SetActive(false);
    line->trail = trailObject->AddComponent<engine::LineRenderer>();
    line->trail->useWorldSpace = false;
    line->trailPointsCount = kPoints;
    line->isUseTrail = true;
    lineObject->SetActive(true);

    zoneObject->transform().SetPosition({0.0f, -3.0f, 0.0f});
    zoneObject->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
    zoneObject->GetComponent<engine::BoxCollider2D>()->size = {2.0f, 2.0f};
    zone = zoneObject->AddComponent<TriggerForObstacle>();
    zone->isForGrow = true;
    zone->obstacle = line;
    zone->particle = zoneObject->AddComponent<engine::ParticleSystem>();
    zone->particle->main.playOnAwake = false;
    zone->particle->main.loop = false;
    zone->particle->Stop(true);

    character->SetLayer(TriggerForObstacle::k_PlayerLayerIndex);
    character->transform().SetPosition({0.0f, 3.0f, 0.0f});
    body = character->AddComponent<engine::Rigidbody2D>();
    body->gravityScale = 0.0f;
    character->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
  }

  engine::SceneObject* Child(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject* child = engine::SceneObject::Create(name);
    child->transform().SetParent(&parent.transform(), false);
    return child;
  }

  int ShownPoints() const {
    int shown = 0;
    for (const auto& point : line->PointsCollection) shown += point->activeSelf() ? 1 : 0;
    return shown;
  }

  // Dives the character down into the zone; returns the game time of the frame in which the
  // zone noticed it (the particle plays from then on), or a negative time when it never did.
  double DiveIntoZone() {
    body->SetVelocity({0.0f, -10.0f});
    for (int frame = 0; frame < 400; ++frame) {
      engine.Step(kFrame);
      if (zone->particle->isPlaying()) return engine::Time::TimeSinceStart();
    }
    return -1.0;
  }

  engine::Engine engine;
  engine::SceneObject* lineObject = engine::SceneObject::Create("Line");
  engine::SceneObject* zoneObject = engine::SceneObject::Create("Zone");
  engine::SceneObject* character = engine::SceneObject::Create("Character");
  GrowingLine* line = nullptr;
  TriggerForObstacle* zone = nullptr;
  engine::Rigidbody2D* body = nullptr;
};

}  // namespace obstacles_test
