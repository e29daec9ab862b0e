/*
 * Checks a rock with a snake, which reacts in two separate ways. Impacted swaps the rock's sprite
 * and hides the snake by clearing its colour while particles play; BiteMe disables the bite
 * collider and sets off the animator's bite. The tests run each path on a pooled copy and pool it
 * again to see what is restored: sprite and colour after a strike, collider and layers after a
 * bite. A bite alone must not reset the colour.
 */
#include "game/obstacles/obstacle_rock_snake.h"

#include <gtest/gtest.h>

#include "engine/physics/circle_collider2d.h"
#include "game/obstacles/collision_layers.h"
#include "obstacle_fixture.h"

using namespace engine;
using obstacles_test::MakeSprite;

namespace {

// Idle until "bite" fires, then biting.
std::shared_ptr<AnimatorController> SnakeController() {
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "snake";
  AnimatorParameter bite;
  bite.name = "bite";
  bite.nameHash = Animator::StringToHash("bite");
  bite.type = AnimatorParameterType::Trigger;
  controller->parameters.push_back(bite);
  AnimatorState idle;
  idle.name = "Idle";
  idle.nameHash = Animator::StringToHash("Idle");
  AnimatorTransition toBite;
  // Destination 1 is the index of biting in states, and the 0 in the condition is the index of
  // bite in parameters, so the order of both lists matters.
  toBite.destination = 1;
  toBite.conditions.push_back({0, ConditionMode::If, 0.0f});
  idle.transitions.push_back(toBite);
  AnimatorState biting;
  biting.name = "Bite";
  biting.nameHash = Animator::StringToHash("Bite");
  controller->states = {idle, biting};
  return controller;
}

class ObstacleRockSnakeTest : public obstacles_test::PooledObstacleTest {
 protected:
  ObstacleRockSnakeTest() {
    original->SetLayer(OBSTACLE);
    auto* snake = original->AddComponent<ObstacleRockSnake>();
    snake->spriteRenderer = original->AddComponent<SpriteRenderer>();
    snake->spriteRenderer->sprite = whole;
    snake->sprites = {whole, struck};
    SceneObject* body = AddChild(*original, "Snake");
    snake->snakeSpriteRenderer = body->AddComponent<SpriteRenderer>();
    snake->snakeBite = body->AddComponent<Animator>();
    snake->snakeBite->controller = SnakeController();
    snake->deadSnakeParticle = AddEffect(*body);
    SceneObject* zone = AddChild(*original, "BiteZone");
    zone->SetLayer(ENEMY);
    zone->SetTag("Enemy");
    auto* zoneCollider = zone->AddComponent<CircleCollider2D>();
    zoneCollider->isTrigger = true;
    snake->collider = zoneCollider;
  }

  static ObstacleRockSnake& Snake(SceneObject* copy) { return *copy->GetComponent<ObstacleRockSnake>(); }

  std::shared_ptr<Sprite> whole = MakeSprite("rock");
  std::shared_ptr<Sprite> struck = MakeSprite("rock_cracked");
};

TEST_F(ObstacleRockSnakeTest, StruckRockCracksAndTheSnakeVanishesInItsParticles) {
  SceneObject* copy = Take();
  ObstacleRockSnake& snake = Snake(copy);
  snake.Impacted();
  EXPECT_EQ(snake.spriteRenderer->sprite, struck);
  EXPECT_EQ(snake.snakeSpriteRenderer->color, Color::Clear());
  EXPECT_TRUE(snake.deadSnakeParticle->isPlaying());
}

TEST_F(ObstacleRockSnakeTest, PooledAgainAfterAStrikeTheRockIsWholeAndTheSnakeVisible) {
  SceneObject* copy = Take();
  ObstacleRockSnake& snake = Snake(copy);
  copy->SetLayer(INVINSIBLE);
  snake.Impacted();
  PoolAgain(copy);
  EXPECT_EQ(copy->layer(), OBSTACLE);
  EXPECT_EQ(snake.spriteRenderer->sprite, whole);
  EXPECT_EQ(snake.snakeSpriteRenderer->color, Color::White());
}

TEST_F(ObstacleRockSnakeTest, BitesOncePerPlacementAndIsArmedAgainWhenPooledAgain) {
  SceneObject* copy = Take();
  ObstacleRockSnake& snake = Snake(copy);
  SceneObject& zone = snake.collider->sceneObject();
  // The collider reference must lead to the copy's own BiteZone, otherwise the checks below would
  // run on another object's zone.
  ASSERT_EQ(&zone, &copy->transform().Find("BiteZone")->sceneObject());

  zone.SetLayer(INVINSIBLE);  // as the collision handler does before the bite
  snake.BiteMe();
  EXPECT_FALSE(snake.collider->enabled());
  // The animator handles the trigger during a frame update, so one step is needed before the state
  // can be Bite.
  engine.Step(0.02f);
  EXPECT_TRUE(snake.snakeBite->IsInState("Bite"));

  PoolAgain(copy);
  EXPECT_TRUE(snake.collider->enabled());
  EXPECT_EQ(zone.layer(), ENEMY);
  EXPECT_EQ(copy->layer(), OBSTACLE);
}

TEST_F(ObstacleRockSnakeTest, ABiteAloneChangesNeitherTheRockNorTheSnakesColour) {
  SceneObject* copy = Take();
  ObstacleRockSnake& snake = Snake(copy);
  // A tint that is neither white nor clear, so that an unconditional reset to white on pooling
  // would be caught.
  const Color tint{0.5f, 0.8f, 0.5f, 1.0f};
  snake.snakeSpriteRenderer->color = tint;
  snake.BiteMe();
  PoolAgain(copy);
  EXPECT_EQ(snake.spriteRenderer->sprite, whole);
  EXPECT_EQ(snake.snakeSpriteRenderer->color, tint);
}

}  // namespace
