#pragma once
// The page's input: the keyboard, mouse and touch as the window reads them (SDL turns a page's
// touches into the mouse's left button, which is finger 0), with the phone's motion in place of
// the keys' stand-in tilt while the phone reports it.

#include <memory>

#include "app/sdl/sdl_input_source.h"
#include "app/web/motion_tilt.h"

namespace app {

class WebInputSource final : public engine::InputSource {
 public:
  SdlInputSource& devices() { return m_devices; }
  MotionSteering& motion() { return m_motion; }
  // The steering device the player chose, and the page's clock in seconds, for the next poll.
  void SetChoice(SteeringDevice chosen, double seconds) {
    m_chosen = chosen;
    m_seconds = seconds;
  }

  void Poll(engine::InputFrame& frame) override {
    m_devices.Poll(frame);
    m_motion.Apply(frame, m_chosen, m_seconds);
  }

 private:
  SdlInputSource m_devices;
  MotionSteering m_motion;
  SteeringDevice m_chosen = SteeringDevice::Any;
  double m_seconds = 0.0;
};

}  // namespace app
