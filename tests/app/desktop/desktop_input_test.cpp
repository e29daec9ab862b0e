// The desktop's devices as the game reads them: the mouse steers only a player who uses it, the
// frame names the device that steers, and the wheel turns reach the frame once.

#include "app/desktop/desktop_input.h"

#include <gtest/gtest.h>

namespace {

using app::DesktopInput;
using app::MouseButton;
using engine::KeyCode;
using engine::TiltDevice;
using engine::Vec2;

// A 540-pixel-wide window; positions are screen pixels from the lower left.
class DesktopInputTest : public ::testing::Test {
 protected:
  DesktopInputTest() {
    devices.SetScreenWidth(540);
    devices.SetSteering(SteeringDevice::Any, 0.0f);
  }
  engine::InputFrame Poll() {
    engine::InputFrame frame;
    devices.Poll(frame, 1.0f / 60.0f);
    return frame;
  }
  float Tilt() { return Poll().acceleration.x; }
  void Click(Vec2 at) {
    devices.MouseMoved(at);
    devices.MouseButtonChanged(MouseButton::Left, true, at);
    devices.MouseButtonChanged(MouseButton::Left, false, at);
  }

  DesktopInput devices;
};

TEST_F(DesktopInputTest, APointerLeftWhereAClickPutItDoesNotSteer) {
  // The pointer travels across the menu to a power-up at the far left and clicks it.
  devices.MouseMoved({400, 500});
  devices.MouseMoved({200, 300});
  Click({20, 300});
  EXPECT_FLOAT_EQ(Tilt(), 0.0f) << "the click pinned the run to the left wall";
  // A hand's tremor is not a move.
  devices.MouseMoved({25, 303});
  EXPECT_FLOAT_EQ(Tilt(), 0.0f);
  // Moved on purpose, the mouse steers from where it is.
  devices.MouseMoved({405, 300});
  EXPECT_NEAR(Tilt(), 0.5f, 1e-5f);
  devices.MouseMoved({0, 300});
  EXPECT_NEAR(Tilt(), -1.0f, 1e-5f);
}

TEST_F(DesktopInputTest, APointerNeverMovedDoesNotSteer) {
  // The window opens under a resting pointer: its first report is where it rests.
  devices.PointerInWindow(true);
  devices.MouseMoved({10, 500});
  EXPECT_FLOAT_EQ(Tilt(), 0.0f);
}

TEST_F(DesktopInputTest, ADragIsATouchNotALean) {
  devices.MouseMoved({270, 500});
  devices.MouseButtonChanged(MouseButton::Left, true, {270, 500});
  devices.MouseMoved({30, 500});
  const engine::InputFrame frame = Poll();
  EXPECT_FLOAT_EQ(frame.acceleration.x, 0.0f);
  ASSERT_EQ(frame.touches.size(), 1u);
  EXPECT_EQ(frame.touches[0].position, Vec2(30, 500));
  devices.MouseButtonChanged(MouseButton::Left, false, {30, 500});
  EXPECT_FLOAT_EQ(Tilt(), 0.0f) << "the release left the mouse steering";
}

TEST_F(DesktopInputTest, KeysOrTheStickPutTheMouseToRest) {
  struct Case {
    const char* what;
    void (*use)(DesktopInput&);
  };
  const Case cases[] = {
      {"a steering key",
       [](DesktopInput& d) {
         d.KeyChanged(KeyCode::LeftArrow, true);
         d.KeyChanged(KeyCode::LeftArrow, false);
       }},
      {"the start key",
       [](DesktopInput& d) {
         d.KeyChanged(KeyCode::Return, true);
         d.KeyChanged(KeyCode::Return, false);
       }},
      {"the stick",
       [](DesktopInput& d) {
         d.StickMoved(0.9f);
         d.StickMoved(0.0f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    devices.MouseMoved({500, 300});
    devices.MouseMoved({20, 300});
    ASSERT_NEAR(Tilt(), -0.9259f, 1e-3f) << "the mouse should steer before";
    c.use(devices);
    EXPECT_FLOAT_EQ(Tilt(), 0.0f) << "the resting mouse took over again";
    devices.MouseMoved({540, 300});
    EXPECT_NEAR(Tilt(), 1.0f, 1e-5f) << "moved again, the mouse steers again";
    devices.MouseButtonChanged(MouseButton::Left, true, {540, 300});
    devices.MouseButtonChanged(MouseButton::Left, false, {540, 300});
    Poll();
  }
}

TEST_F(DesktopInputTest, TheFrameNamesTheDeviceThatSteersLast) {
  EXPECT_EQ(Poll().tiltDevice, TiltDevice::Keys) << "before anything steers";
  devices.MouseMoved({100, 100});
  devices.MouseMoved({300, 100});
  EXPECT_EQ(Poll().tiltDevice, TiltDevice::Mouse);
  Click({300, 100});
  EXPECT_EQ(Poll().tiltDevice, TiltDevice::Mouse) << "a click changes no device";
  devices.StickMoved(-0.6f);
  EXPECT_EQ(Poll().tiltDevice, TiltDevice::Gamepad);
  devices.StickMoved(0.05f);
  EXPECT_EQ(Poll().tiltDevice, TiltDevice::Gamepad) << "a stick let go is still the one in use";
  devices.KeyChanged(KeyCode::D, true);
  EXPECT_EQ(Poll().tiltDevice, TiltDevice::Keys);
  devices.KeyChanged(KeyCode::D, false);
  // A device the player picked is the one named, whatever else is touched.
  devices.SetSteering(SteeringDevice::Gamepad, 0.0f);
  devices.KeyChanged(KeyCode::D, true);
  EXPECT_EQ(Poll().tiltDevice, TiltDevice::Gamepad);
  devices.SetSteering(SteeringDevice::Mouse, 0.0f);
  EXPECT_EQ(Poll().tiltDevice, TiltDevice::Mouse);
}

TEST_F(DesktopInputTest, WheelTurnsReachOneFrameAddedUp) {
  devices.WheelTurned({0, -1});
  devices.WheelTurned({0, -2});
  devices.WheelTurned({1, 0});
  EXPECT_EQ(Poll().mouseScroll, Vec2(1, -3));
  EXPECT_EQ(Poll().mouseScroll, Vec2(0, 0));
  // Turning the wheel is no steering: the pointer stays at rest.
  devices.MouseMoved({20, 300});
  devices.WheelTurned({0, 1});
  EXPECT_FLOAT_EQ(Tilt(), 0.0f);
}

}  // namespace
