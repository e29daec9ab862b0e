/*
 * Checks that joint angles stored in eight bits are matched against nine poses and that the
 * matching caption is shown, kept and cleared. Most tests write jointsAngle by hand and call the
 * comparison directly; the last one bends hinged limbs with the physics engine, so the angles
 * arrive through jointList instead. Each matched pose is raised on CarentPose in ascending order
 * and the poser's own listener writes the caption, so the highest match has the last word. A timer
 * separately clears the label, and a pose still held must put its caption back.
 */
#include "game/character/poser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.02f;
// INT_MIN lies outside the eight-bit range, so it can't be mistaken for a stored angle.
constexpr int F = INT_MIN;  // the pose leaves this joint free

// Element k of target belongs to jointsAngle[k]. Element 0 is free in every row, which is why the
// loops over targets begin at 1.
struct PoseRow {
  int pose;
  const char* caption;
  std::array<int, 9> target;
};

// The nine poses as the menu's ragdoll must hold them.
const PoseRow kPoses[] = {
    {1, "MY HEART!!!", {F, F, 122, F, -14, F, F, F, F}},
    {2, "HAND AND HEART!!!", {F, 108, 122, -7, -14, 117, 11, -104, -120}},
    {3, "KARATE!!!", {F, 27, 122, 83, -14, 122, 20, -68, -1}},
    {4, "RUNNER!!!", {F, 30, 16, 53, -14, 53, -7, -74, -58}},
    {5, "DOG!!!", {F, 76, 56, 62, 107, 120, 117, -104, -120}},
    {6, "ZOMBIE!!!", {F, -96, -14, -14, -70, 120, 3, 2, -120}},
    {7, "STRETCHING!!!", {F, -100, -14, -14, -72, -6, -7, -2, -10}},
    {8, "DANCER!!!", {F, 40, 40, 77, -14, 4, 100, -110, -20}},
    {9, "HELLO!!!", {F, 114, -14, -4, 20, -4, 6, 1, 2}},
};

class PoserTest : public ::testing::Test {
 protected:
  PoserTest() {
    SceneObject* object = SceneObject::Create("PoseLabel");
    // Both components are in place before the object becomes active, so the poser can find its
    // label when it starts.
    object->SetActive(false);
    label = object->AddComponent<Text>();
    label->text = "tap a limb";
    poser = object->AddComponent<Poser>();
    object->SetActive(true);
    engine.Step(kFrame);  // start: the label is found and the poser listens to itself
    poser->CarentPose.AddListener([this](int pose) { raised.push_back(pose); });
  }

  // Holds the limbs at the pose's targets; free joints (and joint 0) at `freeAngle`.
  void Hold(const PoseRow& row, int freeAngle = 0) {
    // All targets lie between -120 and 122, so the narrowing cast keeps them unchanged.
    for (int k = 0; k < 9; ++k)
      poser->jointsAngle[k] = static_cast<int8_t>(row.target[k] == F ? freeAngle : row.target[k]);
  }

  // The poses matched by one comparison.
  std::vector<int> Compare() {
    // Without the clearing, matches raised by earlier frames or calls would be counted again.
    raised.clear();
    poser->PoseComparer();
    return raised;
  }

  Engine engine;
  Text* label = nullptr;
  Poser* poser = nullptr;
  std::vector<int> raised;
};

}  // namespace

TEST_F(PoserTest, EveryPoseIsRecognisedAtItsTargetsAndLostAtTheDeviation) {
  for (const PoseRow& row : kPoses) {
    SCOPED_TRACE(row.caption);
    EXPECT_STREQ(Poser::PoseCaption(row.pose), row.caption);
    Hold(row);
    std::vector<int> matched = Compare();
    // Only membership is required, because the targets of one pose can satisfy another as well.
    EXPECT_NE(std::find(matched.begin(), matched.end(), row.pose), matched.end());
    EXPECT_TRUE(std::is_sorted(matched.begin(), matched.end())) << "poses are raised in order";
    EXPECT_EQ(label->text, Poser::PoseCaption(matched.back())) << "the highest match names the pose";

    for (int k = 1; k < 9; ++k) {
      const int target = row.target[k];
      if (target == F) continue;
      for (const int offset : {-20, 20, -19, 19}) {
        // For the target 122, both 142 and 141 are skipped while 102 and 103 are tried.
        if (target + offset < INT8_MIN || target + offset > INT8_MAX) continue;  // no stored angle is there
        // Puts back the joint moved in the previous pass, so just one joint is off its target at a
        // time.
        Hold(row);
        poser->jointsAngle[k] = static_cast<int8_t>(target + offset);
        matched = Compare();
        const bool found = std::find(matched.begin(), matched.end(), row.pose) != matched.end();
        // The comparison is strict: 19 degrees away still matches and 20 does not.
        EXPECT_EQ(found, std::abs(offset) < 20) << "joint " << k << " at " << target + offset;
      }
    }
  }
}

TEST_F(PoserTest, DeviationIsExclusiveAndJointZeroIsNeverCompared) {
  Hold(kPoses[0]);
  poser->jointsAngle[2] = 102;
  EXPECT_TRUE(Compare().empty()) << "102 is 20 from 122";
  // 103 is 19 from 122, the last whole degree that still counts on this side.
  poser->jointsAngle[2] = 103;
  EXPECT_EQ(Compare(), std::vector<int>{1});
  poser->jointsAngle[0] = -128;
  EXPECT_EQ(Compare(), std::vector<int>{1});
}

TEST_F(PoserTest, WideDeviationComparesOnPlainIntegers) {
  // 127 + 20 would overflow 8 bits: the bounds must not wrap round and reject every angle.
  poser->deviation = 127;
  Hold(kPoses[4]);  // DOG: J4 at 107, J5 at 120
  // Joint 4 is 20 from its target and joint 5 is 126 from its own, both under 127. In eight bits
  // the upper bound 120 + 127 = 247 would become -9, and the angle -6 would be rejected.
  poser->jointsAngle[4] = 127;
  poser->jointsAngle[5] = -6;
  const std::vector<int> matched = Compare();
  EXPECT_NE(std::find(matched.begin(), matched.end(), 5), matched.end());
}

TEST_F(PoserTest, HandAndHeartWinsOverMyHeartWhenBothMatch) {
  // Pose 2 asks for 122 at joint 2 and -14 at joint 4, which are the only two targets of pose 1,
  // so holding pose 2 always matches both.
  Hold(kPoses[1]);
  EXPECT_EQ(Compare(), (std::vector<int>{1, 2}));
  EXPECT_EQ(label->text, "HAND AND HEART!!!");
}

TEST(PoserAngleTest, AnglesAreTruncatedAndWrappedIntoEightBits) {
  // The fraction is dropped towards zero first, then the low eight bits are read as a signed
  // number: 242.7 becomes 242, and 242 - 256 = -14. The value 1.0e9 is exact as a float and its
  // low byte is 0. NaN has no integer value, so 0 is expected for it.
  const struct {
    float degrees;
    int stored;
  } cases[] = {{242.7f, -14},
               {121.9f, 121},
               {-0.9f, 0},
               {-13.99f, -13},
               {127.5f, 127},
               {128.0f, -128},
               {-129.0f, 127},
               {256.0f + 122.4f, 122},
               {-256.0f - 14.0f, -14},
               {1.0e9f, static_cast<int8_t>(static_cast<uint8_t>(1000000000 & 0xFF))},
               {NAN, 0}};
  for (const auto& c : cases) EXPECT_EQ(Poser::StoredAngle(c.degrees), c.stored) << c.degrees;
}

TEST_F(PoserTest, MessengerSetsTheCaptionClearsOnZeroAndIgnoresOtherNumbers) {
  poser->Messenger(3);
  EXPECT_EQ(label->text, "KARATE!!!");
  // Numbers outside 0 to 9 must leave the current caption alone; only 0 empties it.
  for (const int other : {10, -1, 100}) {
    poser->Messenger(other);
    EXPECT_EQ(label->text, "KARATE!!!") << other;
  }
  poser->Messenger(0);
  EXPECT_EQ(label->text, "");
}

TEST_F(PoserTest, AHeldPoseKeepsItsTextThroughEveryClearing) {
  Hold(kPoses[2]);  // KARATE, which nothing above it matches
  // Four seconds: four clearings.
  for (int frame = 0; frame < 200; ++frame) {
    // No joints are listed, so stepping leaves the angles set by Hold. The text is checked after
    // each frame, so a clearing and the comparison that restores the caption must fall within the
    // same step.
    engine.Step(kFrame);
    ASSERT_EQ(label->text, "KARATE!!!") << "frame " << frame;
  }
}

TEST_F(PoserTest, ALeftPoseIsClearedAtTheNextClearingAtMostTimerDelayLater) {
  poser->timerDelay = 0.5f;
  Hold(kPoses[8]);  // HELLO
  engine.StepFrames(3, kFrame);
  EXPECT_EQ(label->text, "HELLO!!!");
  // The timer runs whether or not a pose is held, so the remaining wait depends on where it stood:
  // at 0.06 with a delay of 0.5, the text lasts another 0.44 seconds.
  const float timerWhenLeft = poser->timer;
  poser->jointsAngle.fill(0);  // no pose at all
  ASSERT_TRUE(Compare().empty());

  float waited = 0.0f;
  // The two-second cap ends the loop if the text is never cleared.
  while (label->text == "HELLO!!!" && waited < 2.0f) {
    engine.Step(kFrame);
    waited += kFrame;
  }
  EXPECT_EQ(label->text, "");
  EXPECT_NEAR(waited, 0.5f - timerWhenLeft, kFrame * 1.5f);
  EXPECT_LE(waited, 0.5f + 1e-4f);
  EXPECT_EQ(poser->timer, 0.0f) << "the clearing restarts the timer";
}

TEST_F(PoserTest, TooManyJointsAreReportedAndOnlyTheFirstNineRead) {
  LogCapture log;
  SceneObject* object = SceneObject::Create("Crowded");
  object->SetActive(false);
  object->AddComponent<Text>();
  auto* crowded = object->AddComponent<Poser>();
  // Eleven empty entries are enough, since the report depends on the count: 11 - 9 = 2 ignored.
  crowded->jointList.resize(11);
  object->SetActive(true);
  engine.Step(kFrame);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Poser compares at most 9 joints; the 2 after them are ignored"));
}

namespace {

// A ragdoll of nine limbs, each hinged to the world and held by its limits at a chosen angle.
class RagdollPoserTest : public PoserTest {
 protected:
  RagdollPoserTest() {
    for (int k = 0; k < 9; ++k) {
      SceneObject* limb = SceneObject::Create("limb" + std::to_string(k));
      // The limb is 2 long and its anchor is 1 left of its centre, so limb k turns about x = 10k.
      // Pivots ten apart keep neighbouring limbs from touching at any angle.
      limb->transform().SetPosition({10.0f * static_cast<float>(k) + 1.0f, 0.0f, 0.0f});
      auto* body = limb->AddComponent<Rigidbody2D>();
      // Without gravity, only the motor and the limits decide where a limb rests.
      body->gravityScale = 0.0f;
      limb->AddComponent<BoxCollider2D>()->size = {2.0f, 0.2f};
      auto* hinge = limb->AddComponent<HingeJoint2D>();
      hinge->anchor = {-1.0f, 0.0f};
      hinge->useLimits = true;
      hinges[k] = hinge;
      // The order of this list ties hinge k to jointsAngle[k].
      poser->jointList.emplace_back(hinge);
    }
  }

  // Turns the limbs to the angles (a little past the whole degree, as a hand would leave them).
  void Bend(const std::array<int, 9>& angles) {
    for (int k = 0; k < 9; ++k) {
      const float a = static_cast<float>(angles[k] == F ? 0 : angles[k]);
      // The extra half degree points away from zero, so truncation gives the wanted number: 40.5
      // is stored as 40 and -14.5 as -14.
      const float past = a >= 0.0f ? a + 0.5f : a - 0.5f;
      // The lower limit has to come first, and for negative angles that is the value past the
      // degree: -14 gives the range -14.5 to -14.
      hinges[k]->limits = {std::min(a, past), std::max(a, past)};
      hinges[k]->useMotor = true;
      // The motor pushes towards the outer limit, which holds the limb half a degree clear of the
      // whole number, where small physics errors could change the stored value.
      hinges[k]->motor.motorSpeed = past > 0.0f ? 720.0f : -720.0f;
    }
  }

  std::array<HingeJoint2D*, 9> hinges{};
};

}  // namespace

TEST_F(RagdollPoserTest, BendingTheLimbsIntoAPoseNamesItAndStraighteningThemClearsIt) {
  Bend(kPoses[7].target);  // DANCER
  engine.StepFrames(60, kFrame);
  // Joint 0 is left out because its target is the free marker, not an angle.
  for (int k = 1; k < 9; ++k) EXPECT_EQ(poser->jointsAngle[k], kPoses[7].target[k]) << "joint " << k;
  EXPECT_EQ(label->text, "DANCER!!!");

  Bend({0, 0, 0, 0, 0, 0, 0, 0, 0});
  engine.StepFrames(60, kFrame);  // more than timerDelay
  EXPECT_EQ(label->text, "");
}
