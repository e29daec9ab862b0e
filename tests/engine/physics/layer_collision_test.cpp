/*
 * Checks that ignoring a pair of layers, or moving an object to another layer, ends and restarts
 * contacts at the next engine step. The parameterised fixture puts a character with a body on or
 * inside an obstacle without one, and runs its tests for a trigger and for a solid obstacle. Each
 * test changes a layer or the matrix, steps, then takes the recorder's events and compares them.
 * The plain tests below cover a sleeping body and the mask bits.
 */
#include <gtest/gtest.h>

#include "contact_recorder.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kStep = 0.02f;
constexpr int kObstacle = 9;
constexpr int kCharacter = 11;
constexpr int kGhost = 12;
constexpr int kInvincible = 14;

struct LayerCase {
  const char* name;
  bool trigger;
  const char* enter;
  const char* exit;
};
void PrintTo(const LayerCase& c, std::ostream* os) {
  *os << c.name;
}

// A character resting on (or inside) an obstacle, the two on different layers.
class LayerCollisionTest : public ::testing::TestWithParam<LayerCase> {
 protected:
  LayerCollisionTest() {
    obstacle->SetLayer(kObstacle);
    auto* box = obstacle->AddComponent<BoxCollider2D>();
    box->size = {10.0f, 1.0f};
    box->isTrigger = GetParam().trigger;
    character->SetLayer(kCharacter);
    // The solid obstacle's top is at 0.5 and the character is 1 high, so exact rest would be y =
    // 1.0. Starting at 0.99 overlaps by 0.01, which gives a contact in the very first step.
    character->transform().SetPosition({0.0f, GetParam().trigger ? 0.0f : 0.99f, 0.0f});
    body = character->AddComponent<Rigidbody2D>();
    // A trigger does not hold the character up, so with gravity it would fall out and cause exits
    // of its own.
    body->gravityScale = GetParam().trigger ? 0.0f : 1.0f;
    character->AddComponent<BoxCollider2D>();
    recorder = character->AddComponent<ContactRecorder>();
  }

  std::string Enter() const { return std::string(GetParam().enter) + " obstacle"; }
  std::string Exit() const { return std::string(GetParam().exit) + " obstacle"; }

  // Members are initialised in declaration order, so the engine has to stand before the objects
  // that SceneObject::Create makes.
  Engine engine;
  SceneObject* obstacle = SceneObject::Create("obstacle");
  SceneObject* character = SceneObject::Create("character");
  Rigidbody2D* body = nullptr;
  ContactRecorder* recorder = nullptr;
};

TEST_P(LayerCollisionTest, SwitchingPairTakesEffectAtNextStep) {
  engine.Step(kStep);
  ASSERT_EQ(recorder->Take(), (Events{Enter()}));

  Physics2D::IgnoreLayerCollision(kObstacle, kCharacter, true);
  // Asked with the layers the other way round, because a pair has no order.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kCharacter, kObstacle));
  engine.Step(kStep);
  EXPECT_EQ(recorder->Take(), (Events{Exit()}));
  // A second step shows that the exit is reported once and not repeated while the pair stays
  // ignored.
  engine.Step(kStep);
  EXPECT_TRUE(recorder->Take().empty());

  if (!GetParam().trigger) body->gravityScale = 0.0f;  // stays inside the obstacle meanwhile
  Physics2D::IgnoreLayerCollision(kObstacle, kCharacter, false);
  engine.Step(kStep);
  EXPECT_EQ(recorder->Take(), (Events{Enter()}));
}

TEST_P(LayerCollisionTest, ChangingObjectLayerChangesItsContacts) {
  // Neither pair joins layers 9 and 11, so the first contact still begins. Later the obstacle on
  // 14 meets the character on 11, and the obstacle on 9 meets the character on 12, both ignored.
  Physics2D::IgnoreLayerCollision(kInvincible, kCharacter, true);
  Physics2D::IgnoreLayerCollision(kObstacle, kGhost, true);
  engine.Step(kStep);
  ASSERT_EQ(recorder->Take(), (Events{Enter()}));
  if (!GetParam().trigger) body->gravityScale = 0.0f;

  obstacle->SetLayer(kInvincible);
  engine.Step(kStep);
  EXPECT_EQ(recorder->Take(), (Events{Exit()}));
  obstacle->SetLayer(kObstacle);
  engine.Step(kStep);
  EXPECT_EQ(recorder->Take(), (Events{Enter()}));
  character->SetLayer(kGhost);  // the moving side changes layer
  engine.Step(kStep);
  EXPECT_EQ(recorder->Take(), (Events{Exit()}));
}

INSTANTIATE_TEST_SUITE_P(Contacts, LayerCollisionTest,
                         ::testing::Values(LayerCase{"Trigger", true, "TriggerEnter", "TriggerExit"},
                                           LayerCase{"Solid", false, "CollisionEnter", "CollisionExit"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayerMatrixTest, SleepingBodyFeelsPairSwitchedBackOn) {
  Engine engine;
  SceneObject* zone = SceneObject::Create("zone");
  zone->SetLayer(kObstacle);
  zone->AddComponent<BoxCollider2D>()->isTrigger = true;
  SceneObject* character = SceneObject::Create("character");
  character->SetLayer(kCharacter);
  auto* body = character->AddComponent<Rigidbody2D>();
  body->gravityScale = 0.0f;
  character->AddComponent<CircleCollider2D>();
  auto* recorder = character->AddComponent<ContactRecorder>();
  Physics2D::IgnoreLayerCollision(kObstacle, kCharacter, true);
  engine.StepFrames(100, kStep);
  // If the body were still awake, the final check would not show that switching the pair on
  // reaches a sleeper.
  ASSERT_FALSE(body->IsAwake());
  EXPECT_TRUE(recorder->Take().empty());
  Physics2D::IgnoreLayerCollision(kObstacle, kCharacter, false);
  engine.Step(kStep);
  EXPECT_EQ(recorder->Take(), (Events{"TriggerEnter zone"}));
}

TEST(LayerMatrixTest, MasksAndBadLayers) {
  Engine engine;
  // As a signed int, -1 has all 32 bits set: layer 3 starts out colliding with every layer.
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(3), -1);
  Physics2D::IgnoreLayerCollision(3, 5);
  // Ignoring 3 and 5 clears bit 5 in the mask of layer 3 and bit 3 in the mask of layer 5.
  EXPECT_EQ(static_cast<uint32_t>(Physics2D::GetLayerCollisionMask(3)), ~(1u << 5));
  EXPECT_EQ(static_cast<uint32_t>(Physics2D::GetLayerCollisionMask(5)), ~(1u << 3));
  LogCapture capture;
  Physics2D::IgnoreLayerCollision(3, 32);
  EXPECT_EQ(capture.Messages(LogLevel::Error),
            (std::vector<std::string>{"Layer numbers must be between 0 and 31, got 3 and 32"}));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(-1, 3));
}

}  // namespace
