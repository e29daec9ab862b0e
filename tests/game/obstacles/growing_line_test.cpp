/*
 * Checks a line that grows point by point once its trigger zone notices the character, and folds
 * back when its object is disabled. Most tests start it through physics: DiveIntoZone returns in
 * the very frame of the trigger, so the frames stepped afterwards count from there. The last test
 * calls StartGrowing directly, leaving the zone out. Points and drawing both advance every 0.025
 * s, five frames here.
 */
#include "game/obstacles/growing_line.h"

#include <gtest/gtest.h>

#include <array>

#include "dive_zone_fixture.h"

using namespace engine;

namespace {

using GrowingLineTest = obstacles_test::DiveZoneTest;

TEST_F(GrowingLineTest, AppearsPointByPointAsTheCharacterComesNear) {
  // 0.1 s would be enough for several points if the line grew without a trigger.
  engine.StepFrames(20, kFrame);
  EXPECT_EQ(ShownPoints(), 0) << "dormant until the character is near";
  EXPECT_FALSE(line->trail->sceneObject().activeSelf());

  std::array<double, kPoints> shownAt{};
  shownAt.fill(-1.0);
  const double triggered = DiveIntoZone();
  ASSERT_GT(triggered, 0.0) << "the zone never noticed the character";
  EXPECT_TRUE(line->PointsCollection[0]->activeSelf()) << "the first point shows in the frame of the trigger";
  for (int frame = 0; frame < 60; ++frame) {
    // Looks before stepping, so the point shown in the trigger frame is recorded at time 0.
    for (int i = 0; i < kPoints; ++i)
      if (shownAt[static_cast<size_t>(i)] < 0.0 &&
          line->PointsCollection[static_cast<size_t>(i)]->activeSelf())
        shownAt[static_cast<size_t>(i)] = Time::TimeSinceStart() - triggered;
    engine.Step(kFrame);
  }
  for (int i = 0; i < kPoints; ++i)
    EXPECT_NEAR(shownAt[static_cast<size_t>(i)], 0.025 * i, 1e-4) << "point " << i;
  EXPECT_NEAR(shownAt[kPoints - 1], 0.175, 1e-4) << "fully grown 0.175 s after the trigger";
}

TEST_F(GrowingLineTest, AppearsAsTheRisingLevelBringsTheZoneToAStillCharacter) {
  // The zone's top is now at -7 and the circle's bottom at 2.5. At 0.075 a frame the gap of 9.5
  // closes in about 127 frames, far below the loop's limit of 2000.
  zoneObject->transform().SetPosition({0.0f, -8.0f, 0.0f});
  engine.StepFrames(200, kFrame);  // the character rests, and its body may fall asleep
  int frames = 0;
  while (ShownPoints() == 0 && frames < 2000) {
    zoneObject->transform().Translate({0.0f, 15.0f * kFrame, 0.0f});  // the level rises at 15 units a second
    engine.Step(kFrame);
    ++frames;
  }
  ASSERT_EQ(ShownPoints(), 1) << "the zone never noticed the character";
  EXPECT_TRUE(zone->isTriggered);
  // The zone's top meets the character's circle at y = 1.5; the level rises 0.3 a physics step.
  EXPECT_NEAR(zoneObject->transform().position().y, 1.5f, 0.35f) << "noticed at the step they first overlap";
  engine.StepFrames(40, kFrame);
  EXPECT_EQ(ShownPoints(), kPoints);
}

TEST_F(GrowingLineTest, TheDrawingRunsThroughThePointsAndEndsOnTheLast) {
  ASSERT_GT(DiveIntoZone(), 0.0);
  LineRenderer& trail = *line->trail;
  EXPECT_TRUE(trail.sceneObject().activeSelf());
  ASSERT_EQ(trail.positionCount(), kPoints);
  for (int i = 0; i < kPoints; ++i)
    EXPECT_EQ(trail.GetPosition(i), Vec3(0.0f)) << "collapsed on the first point";
  engine.StepFrames(5, kFrame);  // one drawing step later
  EXPECT_EQ(trail.GetPosition(0), Vec3(0.0f));
  // Point 0 stays put while the others move together to the second authored place, waiting to be
  // spread out.
  for (int i = 1; i < kPoints; ++i) EXPECT_EQ(trail.GetPosition(i), Vec3(0.5f, 0.25f, 0.0f)) << i;
  engine.StepFrames(60, kFrame);
  for (int i = 0; i < kPoints; ++i) {
    const Vec2 p = line->pointPosition[static_cast<size_t>(i)];
    EXPECT_EQ(trail.GetPosition(i), Vec3(p.x, p.y, 0.0f)) << i;
  }
}

TEST_F(GrowingLineTest, DisabledItFoldsBackWithEveryPointHiddenAtItsAuthoredPlace) {
  ASSERT_GT(DiveIntoZone(), 0.0);
  engine.StepFrames(60, kFrame);
  ASSERT_EQ(ShownPoints(), kPoints);
  // The authored place is (1.5, 0.75, 0); the changed z shows that depth is restored as well.
  line->PointsCollection[3]->transform().SetLocalPosition({9.0f, 9.0f, 1.0f});

  lineObject->SetActive(false);
  // Checked without a step in between: the folding happens within SetActive(false).
  EXPECT_EQ(ShownPoints(), 0);
  EXPECT_FALSE(line->trail->sceneObject().activeSelf());
  for (int i = 0; i < kPoints; ++i) {
    const Vec2 p = line->pointPosition[static_cast<size_t>(i)];
    EXPECT_EQ(line->PointsCollection[static_cast<size_t>(i)]->transform().localPosition(),
              Vec3(p.x, p.y, 0.0f));
  }
  lineObject->SetActive(true);
  EXPECT_EQ(ShownPoints(), 0) << "enabled again it stays folded until the next trigger";
}

TEST_F(GrowingLineTest, DisabledWhileGrowingItStopsAndStaysFolded) {
  ASSERT_GT(DiveIntoZone(), 0.0);
  engine.StepFrames(10, kFrame);
  ASSERT_GT(ShownPoints(), 0);
  // Together with the check above, this makes sure that the line is caught halfway.
  ASSERT_LT(ShownPoints(), kPoints);
  lineObject->SetActive(false);
  lineObject->SetActive(true);
  // 0.3 s would let the growth finish if it had survived the disabling.
  engine.StepFrames(60, kFrame);
  EXPECT_EQ(ShownPoints(), 0);
}

TEST_F(GrowingLineTest, AStartWhileGrowingBeginsAgainAtTheSamePace) {
  line->StartGrowing();
  engine.StepFrames(10, kFrame);  // 0.05 s: points 0, 1 and 2
  ASSERT_EQ(ShownPoints(), 3);
  lineObject->SetActive(false);
  lineObject->SetActive(true);
  line->StartGrowing();
  // The second start in the same frame must not change the pace: after 0.05 s the count is again
  // 0.05 / 0.025 + 1 = 3.
  line->StartGrowing();
  engine.StepFrames(10, kFrame);
  EXPECT_EQ(ShownPoints(), 3);
}

}  // namespace
