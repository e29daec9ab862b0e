/*
 * Checks that a Rotator holds its object at zero world rotation while the parent of its holder
 * turns, and that it leaves the object alone when the holder has no parent. The object starts 30
 * degrees off, so an upright result has to come from the component.
 */
#include "game/obstacles/rotator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

using namespace engine;

namespace {

// The smallest angle between two rotations, in degrees.
float AngleBetween(const Quat& a, const Quat& b) {
  // A quaternion and its negative are the same rotation, hence the abs. The min stops rounding
  // from pushing acos past 1, where it would return NaN.
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class RotatorTest : public ::testing::Test {
 protected:
  RotatorTest() {
    spinning->transform().SetParent(&holder->transform(), false);
    spinning->transform().SetLocalRotation(EulerDegrees(0.0f, 0.0f, 30.0f));
    rotator = holder->AddComponent<Rotator>();
    rotator->spinObject = spinning;
  }

  Engine engine;
  SceneObject* wheel = SceneObject::Create("Wheel");
  SceneObject* holder = SceneObject::Create("Seat");
  SceneObject* spinning = SceneObject::Create("Passenger");
  Rotator* rotator = nullptr;
};

TEST_F(RotatorTest, UnderATurningParentTheObjectStaysUpright) {
  holder->transform().SetParent(&wheel->transform(), false);
  for (float angle : {45.0f, 170.0f, 300.0f}) {
    wheel->transform().SetRotation(EulerDegrees(0.0f, 0.0f, angle));
    engine.Step(0.02f);
    EXPECT_LT(AngleBetween(spinning->transform().rotation(), IdentityRotation()), 0.01f) << angle;
  }
}

TEST_F(RotatorTest, WithoutAParentNothingIsTurned) {
  holder->transform().SetRotation(EulerDegrees(0.0f, 0.0f, 60.0f));
  engine.Step(0.02f);
  // The object's own 30 degrees and the holder's 60 simply add up to 90.
  EXPECT_LT(AngleBetween(spinning->transform().rotation(), EulerDegrees(0.0f, 0.0f, 90.0f)), 0.01f);
}

}  // namespace
