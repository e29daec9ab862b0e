/*
 * Checks PlanarWorldPose against the full world matrix for a child under one parent. A case sets
 * local position, angles and scale on both objects, then both results are read straight from the
 * transforms, with no engine step between.
 */
#include "engine/physics/planar_pose.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace engine;

namespace {

struct Link {
  Vec3 position;
  Vec3 eulerDegrees;
  Vec3 scale;
};

struct ChainCase {
  const char* name;
  Link parent;
  Link child;
};

// Every chain must land where the full world matrix puts it, the tilted one included.
class PlanarPoseTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(PlanarPoseTest, MatchesTheWorldMatrixInThePlane) {
  Engine engine;
  const ChainCase& c = GetParam();
  SceneObject* parent = SceneObject::Create("parent");
  SceneObject* child = SceneObject::Create("child");
  child->transform().SetParent(&parent->transform(), false);
  for (auto [object, link] : {std::pair{parent, c.parent}, std::pair{child, c.child}}) {
    object->transform().SetLocalPosition(link.position);
    object->transform().SetLocalEulerAngles(link.eulerDegrees);
    object->transform().SetLocalScale(link.scale);
  }
  // Columns 0 and 1 of the matrix are where the local x and y axes land and column 3 is the
  // origin; the pose must equal their x and y parts, with depth dropped.
  const Mat4 m = child->transform().LocalToWorldMatrix();
  const Affine2D pose = PlanarWorldPose(child->transform());
  EXPECT_NEAR(pose.origin.x, m[3].x, 1e-5f);
  EXPECT_NEAR(pose.origin.y, m[3].y, 1e-5f);
  EXPECT_NEAR(pose.xAxis.x, m[0].x, 1e-5f);
  EXPECT_NEAR(pose.xAxis.y, m[0].y, 1e-5f);
  EXPECT_NEAR(pose.yAxis.x, m[1].x, 1e-5f);
  EXPECT_NEAR(pose.yAxis.y, m[1].y, 1e-5f);
}

// In the tilted case the parent's 30 degrees about x shortens the child's y offset of 2 to 1.73,
// putting the origin at y = 3.73; adding up z angles alone would miss that.
INSTANTIATE_TEST_SUITE_P(
    Chains, PlanarPoseTest,
    ::testing::Values(
        ChainCase{"translated", {{3, -2, 5}, {0, 0, 0}, {1, 1, 1}}, {{1, 4, -1}, {0, 0, 0}, {1, 1, 1}}},
        ChainCase{"turned", {{3, -2, 0}, {0, 0, 30}, {1, 1, 1}}, {{1, 4, 0}, {0, 0, -75}, {1, 1, 1}}},
        ChainCase{"scaled and mirrored",
                  {{0, 1, 0}, {0, 0, 120}, {2, -1, 1}},
                  {{1, 1, 0}, {0, 0, 10}, {0.5f, 3, 7}}},
        ChainCase{"half turn", {{0, 0, 0}, {0, 0, 180}, {1, 1, 1}}, {{2, 0, 0}, {0, 0, 0}, {1, 1, 1}}},
        ChainCase{"tilted out of the plane",
                  {{1, 2, 3}, {30, 0, 0}, {1, 1, 1}},
                  {{0, 2, 0}, {0, 20, 45}, {1, 2, 1}}}),
    [](const ::testing::TestParamInfo<ChainCase>& info) {
      std::string name = info.param.name;
      // Test names may hold only letters, digits and underscores.
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

}  // namespace
