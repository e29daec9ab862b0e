// The keys ramping up to full tilt, and the player's choice of the device that steers.

#include <gtest/gtest.h>

#include <limits>

#include "app/desktop/tilt_controls.h"

namespace {

// With a ramp of 0.2 seconds, each 0.05 seconds held adds a quarter.
TEST(KeyRamp, AHeldKeyReachesFullTiltAfterTheRampTime) {
  app::KeyRamp ramp;
  ramp.SetSeconds(0.2f);
  EXPECT_FLOAT_EQ(ramp.Step(1, 0.0f), 0.0f) << "the press itself gives no tilt yet";
  EXPECT_FLOAT_EQ(ramp.Step(1, 0.05f), 0.25f);
  EXPECT_FLOAT_EQ(ramp.Step(1, 0.05f), 0.5f);
  EXPECT_FLOAT_EQ(ramp.Step(1, 0.1f), 1.0f);
  EXPECT_FLOAT_EQ(ramp.Step(1, 0.5f), 1.0f) << "never past full tilt";
}

TEST(KeyRamp, ReleasingOrTurningStartsAgainFromNothing) {
  app::KeyRamp ramp;
  ramp.SetSeconds(0.2f);
  ramp.Step(1, 0.0f);
  ramp.Step(1, 0.15f);
  // The right key had reached 0.75. Turning drops that and counts only this step, 0.05 / 0.2 =
  // 0.25. The strength has no sign; TiltX adds the direction.
  EXPECT_FLOAT_EQ(ramp.Step(-1, 0.05f), 0.25f) << "the other way starts from level";
  EXPECT_FLOAT_EQ(ramp.Step(-1, 0.1f), 0.75f);
  EXPECT_FLOAT_EQ(ramp.Step(0, 0.1f), 0.0f);
  EXPECT_FLOAT_EQ(ramp.Step(-1, 0.05f), 0.25f);
}

TEST(KeyRamp, NoRampTimeIsFullTiltAtOnceAndBadTimesAreHarmless) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Zero, negative and NaN times are all stored as 0, and the ramp then gives full strength even
  // on a step of no length.
  for (float seconds : {0.0f, -1.0f, nan}) {
    SCOPED_TRACE(seconds);
    app::KeyRamp ramp;
    ramp.SetSeconds(seconds);
    EXPECT_FLOAT_EQ(ramp.seconds(), 0.0f);
    EXPECT_FLOAT_EQ(ramp.Step(-1, 0.0f), 1.0f);
  }
  app::KeyRamp ramp;
  ramp.SetSeconds(0.2f);
  ramp.Step(1, 0.0f);
  EXPECT_FLOAT_EQ(ramp.Step(1, nan), 0.0f);
  EXPECT_FLOAT_EQ(ramp.Step(1, -3.0f), 0.0f) << "a clock that went back adds nothing";
  // A step of 0.1 gives exactly half, so neither the NaN nor the negative step before it left a
  // trace in the ramp.
  EXPECT_FLOAT_EQ(ramp.Step(1, 0.1f), 0.5f);
}

TEST(TiltControls, TheRampScalesTheKeysTilt) {
  EXPECT_FLOAT_EQ(app::TiltX({.right = true, .keyStrength = 0.25f}), 0.25f);
  EXPECT_FLOAT_EQ(app::TiltX({.left = true, .keyStrength = 0.5f}), -0.5f);
  // Keys still ramping win over the stick: the player is steering with them.
  EXPECT_FLOAT_EQ(app::TiltX({.left = true, .stickX = 1.0f, .keyStrength = 0.0f}), 0.0f);
}

TEST(TiltControls, AChosenDeviceIsTheOnlyOneThatSteers) {
  const app::TiltControls everything{
      .right = true, .stickX = -0.575f, .mouseSteers = true, .mouseX = 0.25f, .keyStrength = 1.0f};
  struct Case {
    SteeringDevice device;
    float tilt;
  };
  const Case cases[] = {{SteeringDevice::Any, 1.0f},
                        {SteeringDevice::Keys, 1.0f},
                        {SteeringDevice::Gamepad, -0.5f},
                        {SteeringDevice::Mouse, -0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.device));
    app::TiltControls controls = everything;
    controls.device = c.device;
    EXPECT_NEAR(app::TiltX(controls), c.tilt, 1e-5f);
  }
  // A chosen device at rest gives no tilt even when the others move.
  EXPECT_FLOAT_EQ(
      app::TiltX({.right = true, .mouseSteers = true, .mouseX = 0.0f, .device = SteeringDevice::Gamepad}),
      0.0f);
  EXPECT_FLOAT_EQ(app::TiltX({.stickX = 1.0f, .device = SteeringDevice::Keys}), 0.0f);
}

}  // namespace
