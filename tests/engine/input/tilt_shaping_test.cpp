#include "engine/input/tilt_shaping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"

using namespace engine;

TEST(TiltShapingTest, CalibratedRestReadsAsLevelAndLeansCountFromIt) {
  // Held tilted toward the player and a little to the right, as people hold a phone to play.
  TiltShaping shaping;
  shaping.rest = {0.2f, -0.6f, -0.77f};
  const Vec3 atRest = ShapeTilt(shaping.rest, shaping);
  EXPECT_FLOAT_EQ(atRest.x, 0.0f);
  EXPECT_FLOAT_EQ(atRest.y, 0.0f);
  EXPECT_FLOAT_EQ(atRest.z, -0.77f) << "z is not a lean and passes unchanged";

  const Vec3 leanedRight = ShapeTilt({0.5f, -0.6f, -0.6f}, shaping);
  EXPECT_NEAR(leanedRight.x, 0.3f, 1e-6f);
  const Vec3 leanedLeft = ShapeTilt({-0.1f, -0.6f, -0.8f}, shaping);
  EXPECT_NEAR(leanedLeft.x, -0.3f, 1e-6f) << "the same lean either way reads the same";
}

TEST(TiltShapingTest, DeadZoneSwallowsSmallLeansAndTheResponseStartsAgainFromZero) {
  struct Case {
    float lean;
    float expected;
  };
  // Zone 0.2, linear: the 0.8 g past the zone spread over the whole range.
  const Case cases[] = {{0.0f, 0.0f}, {0.1f, 0.0f},   {0.2f, 0.0f}, {-0.2f, 0.0f}, {0.21f, 0.0125f},
                        {0.6f, 0.5f}, {-0.6f, -0.5f}, {1.0f, 1.0f}, {1.7f, 1.0f},  {-3.0f, -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lean);
    EXPECT_NEAR(ShapeTiltAxis(c.lean, 0.2f, 1.0f), c.expected, 1e-5f);
  }
}

TEST(TiltShapingTest, ResponseCurveKeepsTheEndsAndBendsTheMiddle) {
  for (float curve : {0.5f, 1.0f, 2.0f, 3.0f}) {
    SCOPED_TRACE(curve);
    EXPECT_FLOAT_EQ(ShapeTiltAxis(0.0f, 0.0f, curve), 0.0f);
    EXPECT_FLOAT_EQ(ShapeTiltAxis(1.0f, 0.0f, curve), 1.0f);
    EXPECT_FLOAT_EQ(ShapeTiltAxis(-1.0f, 0.0f, curve), -1.0f);
    EXPECT_NEAR(ShapeTiltAxis(0.5f, 0.0f, curve), std::pow(0.5f, curve), 1e-6f);
    EXPECT_NEAR(ShapeTiltAxis(-0.5f, 0.0f, curve), -std::pow(0.5f, curve), 1e-6f);
  }
  // A steeper curve is gentler near level, so small corrections stay small.
  EXPECT_LT(ShapeTiltAxis(0.3f, 0.0f, 2.0f), ShapeTiltAxis(0.3f, 0.0f, 1.0f));
  // Dead zone and curve together: the curve bends what is past the zone.
  EXPECT_NEAR(ShapeTiltAxis(0.6f, 0.2f, 2.0f), 0.25f, 1e-6f);
}

TEST(TiltShapingTest, SettingsOutOfRangeOrNotNumbersAreBroughtIntoRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // A dead zone of 1 or more would divide by zero: it is held at its maximum.
  EXPECT_FLOAT_EQ(ShapeTiltAxis(0.95f, 1.0f, 1.0f), ShapeTiltAxis(0.95f, TiltShaping::kMaxDeadZone, 1.0f));
  EXPECT_FLOAT_EQ(ShapeTiltAxis(0.5f, -0.3f, 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(ShapeTiltAxis(0.5f, nan, 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(ShapeTiltAxis(0.5f, 0.0f, nan), 0.5f);
  EXPECT_FLOAT_EQ(ShapeTiltAxis(0.5f, 0.0f, 0.0f), std::pow(0.5f, TiltShaping::kMinCurve));
  EXPECT_FLOAT_EQ(ShapeTiltAxis(0.5f, 0.0f, 100.0f), std::pow(0.5f, TiltShaping::kMaxCurve));
  EXPECT_FLOAT_EQ(ShapeTiltAxis(0.5f, 0.0f, inf), 0.5f) << "a curve that is no number is linear";
  EXPECT_FLOAT_EQ(ShapeTiltAxis(nan, 0.0f, 1.0f), 0.0f) << "a broken reading is no lean";
  TiltShaping broken;
  broken.rest = {nan, inf, -1.0f};
  const Vec3 shaped = ShapeTilt({0.4f, 0.4f, -0.8f}, broken);
  EXPECT_TRUE(std::isfinite(shaped.x));
  EXPECT_TRUE(std::isfinite(shaped.y));
}

TEST(TiltShapingTest, TheInputSystemShapesWhatTheGameReadsAndKeepsTheRawReading) {
  Engine engine;
  auto source = std::make_shared<ScriptedInputSource>();
  Input::SetSource(source);
  source->SetAcceleration({0.3f, -0.5f, -0.8f});
  engine.Step(0.02f);
  EXPECT_EQ(Input::acceleration(), Vec3(0.3f, -0.5f, -0.8f)) << "unshaped input passes exactly";

  TiltShaping shaping;
  shaping.rest = Input::rawAcceleration();  // "hold the device as you play"
  shaping.deadZone = 0.1f;
  engine.GetSystem<InputSystem>().SetTiltShaping(shaping);
  engine.Step(0.02f);
  EXPECT_FLOAT_EQ(Input::acceleration().x, 0.0f);
  EXPECT_FLOAT_EQ(Input::acceleration().y, 0.0f);

  source->SetAcceleration({0.85f, -0.5f, -0.5f});
  engine.Step(0.02f);
  EXPECT_NEAR(Input::acceleration().x, 0.5f, 1e-6f);
  EXPECT_EQ(Input::rawAcceleration(), Vec3(0.85f, -0.5f, -0.5f));
}

TEST(TiltShapingTest, ARestAttitudeBendsOnlyADeviceThatLeans) {
  Engine engine;
  auto source = std::make_shared<ScriptedInputSource>();
  Input::SetSource(source);
  TiltShaping shaping;
  shaping.rest = {-0.6f, 0.0f, -0.8f};  // taken while the mouse stood at the left, in an older build
  engine.GetSystem<InputSystem>().SetTiltShaping(shaping);
  source->SetAcceleration({0.0f, 0.0f, -1.0f});
  const struct {
    TiltDevice device;
    float tilt;
  } cases[] = {{TiltDevice::Keys, 0.0f},
               {TiltDevice::Mouse, 0.0f},
               {TiltDevice::Gamepad, 0.6f},
               {TiltDevice::Accelerometer, 0.6f}};
  for (const auto& c : cases) {
    source->SetTiltDevice(c.device);
    engine.Step(0.02f);
    EXPECT_NEAR(Input::acceleration().x, c.tilt, 1e-6f) << static_cast<int>(c.device);
    EXPECT_EQ(Input::tiltDevice(), c.device);
  }
  Input::SetSource(nullptr);
}
