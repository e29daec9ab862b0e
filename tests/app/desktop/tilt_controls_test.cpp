// The keys, the stick and the mouse standing in for a phone's tilt.

#include "app/desktop/tilt_controls.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(TiltControls, EachControlGivesTheTiltInG) {
  struct Case {
    const char* what;
    app::TiltControls controls;
    float tilt;
  };
  const Case cases[] = {
      {"nothing", {}, 0.0f},
      {"left key", {.left = true}, -1.0f},
      {"right key", {.right = true}, 1.0f},
      {"both keys cancel", {.left = true, .right = true}, 0.0f},
      {"keys win over the stick", {.left = true, .stickX = 1.0f}, -1.0f},
      {"keys win over the mouse", {.right = true, .mouseSteers = true, .mouseX = 0.0f}, 1.0f},
      {"stick at rest", {.stickX = 0.1f}, 0.0f},
      {"stick full left", {.stickX = -1.0f}, -1.0f},
      {"stick half way past its rest", {.stickX = 0.575f}, 0.5f},
      {"stick wins over the mouse", {.stickX = 1.0f, .mouseSteers = true, .mouseX = 0.0f}, 1.0f},
      {"mouse at the left edge", {.mouseSteers = true, .mouseX = 0.0f}, -1.0f},
      {"mouse at three quarters", {.mouseSteers = true, .mouseX = 0.75f}, 0.5f},
      {"mouse beyond the window", {.mouseSteers = true, .mouseX = 1.4f}, 1.0f},
      {"mouse not steering", {.mouseSteers = false, .mouseX = 0.0f}, 0.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(app::TiltX(c.controls), c.tilt, 1e-5f) << c.what;
}

TEST(TiltControls, AccelerationIsOneGWithTheScreenUp) {
  for (const float x : {-1.0f, -0.3f, 0.0f, 0.6f, 1.0f}) {
    const engine::Vec3 g = app::TiltAcceleration(x);
    EXPECT_FLOAT_EQ(g.x, x);
    EXPECT_FLOAT_EQ(g.y, 0.0f);
    EXPECT_LE(g.z, 0.0f);
    // The length stays 1 because z takes up what x leaves: for x = 0.6, z is -0.8.
    EXPECT_NEAR(glm::length(g), 1.0f, 1e-5f);
  }
  // A tilt beyond 1 is cut to 1, since no vector of length 1 can have an x of 3.
  EXPECT_FLOAT_EQ(app::TiltAcceleration(3.0f).x, 1.0f);
}

}  // namespace
