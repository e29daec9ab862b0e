/*
 * Gathers SDL events into lasting state (keys held, finger down, stick, mouse position) and
 * short-lived records of taps, which Poll copies into the engine's frame. Keyboard keys, pad
 * buttons and the extra mouse buttons all pass through KeyChanged into one held list, so a pad's
 * direction buttons steer just as the arrow keys do. Events have to be handled before the Poll
 * that should show them, since Poll ends by clearing the taps.
 */
#include "app/desktop/sdl_input_source.h"

#include <algorithm>

namespace app {

using engine::KeyCode;

KeyCode KeyFromSdl(SDL_Keycode key) {
  // The three range checks rely on KeyCode numbering letters, digits and function keys
  // consecutively, as SDL does: SDLK_c is 2 past SDLK_a and becomes KeyCode::A + 2.
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    default:
      return KeyCode::None;
  }
}

namespace {

KeyCode KeyFromPadButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return KeyCode::Return;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
      return KeyCode::Escape;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return KeyCode::LeftArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return KeyCode::RightArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return KeyCode::UpArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return KeyCode::DownArrow;
    default:
      return KeyCode::None;
  }
}

KeyCode KeyFromMouseButton(Uint8 button) {
  // The left button is the finger; the others are plain mouse keys.
  if (button == SDL_BUTTON_RIGHT) return KeyCode::Mouse1;
  if (button == SDL_BUTTON_MIDDLE) return KeyCode::Mouse2;
  return KeyCode::None;
}

}  // namespace

SdlInputSource::~SdlInputSource() {
  if (m_pad) SDL_GameControllerClose(m_pad);
}

bool SdlInputSource::Held(KeyCode key) const {
  return std::find(m_held.begin(), m_held.end(), key) != m_held.end();
}

void SdlInputSource::KeyChanged(KeyCode key, bool down) {
  // None stands for input without a mapping, so callers can pass a lookup's result on unchecked.
  if (key == KeyCode::None) return;
  if (down) {
    // Ignoring a key that is already down keeps m_held free of duplicates.
    if (Held(key)) return;
    m_held.push_back(key);
    m_downSincePoll.push_back(key);
    return;
  }
  // A key pressed before the last poll is no longer in m_downSincePoll, so its release adds no
  // tap; that poll has already reported it as held.
  std::erase(m_held, key);
  // Down and up between two polls: the next frame still sees the press.
  if (std::find(m_downSincePoll.begin(), m_downSincePoll.end(), key) != m_downSincePoll.end())
    m_tapped.push_back(key);
}

void SdlInputSource::HandleEvent(const SDL_Event& event, float windowPixels) {
  // SDL measures y downwards from the top in window units. With windowPixels 2 and a screen height
  // of 1200, an event at (100, 50) lands at (200, 1100).
  const auto mouseAt = [&](int x, int y) {
    m_mouse = {static_cast<float>(x) * windowPixels,
               static_cast<float>(m_screenHeight) - static_cast<float>(y) * windowPixels};
  };
  switch (event.type) {
    case SDL_KEYDOWN:
      if (!event.key.repeat) KeyChanged(KeyFromSdl(event.key.keysym.sym), true);
      break;
    case SDL_KEYUP:
      KeyChanged(KeyFromSdl(event.key.keysym.sym), false);
      break;
    case SDL_MOUSEMOTION:
      mouseAt(event.motion.x, event.motion.y);
      m_mouseInWindow = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      mouseAt(event.button.x, event.button.y);
      if (event.button.button == SDL_BUTTON_LEFT) {
        // A release whose press never arrived here must not count, or it would produce a touch for
        // one frame.
        if (!down && !m_touching) break;
        if (!down) m_touchTapped = true;
        m_touching = down;
      } else {
        KeyChanged(KeyFromMouseButton(event.button.button), down);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) m_mouseInWindow = false;
      if (event.window.event == SDL_WINDOWEVENT_ENTER) m_mouseInWindow = true;
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (!m_pad) m_pad = SDL_GameControllerOpen(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // The removal event carries an instance id, while the added event carries a device index, so
      // the open pad is matched through its joystick.
      if (m_pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_pad)) == event.cdevice.which) {
        SDL_GameControllerClose(m_pad);
        m_pad = nullptr;
        // A removed pad sends no more axis events, so a stick left pushed would otherwise keep
        // steering.
        m_stickX = 0.0f;
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        m_stickX = static_cast<float>(event.caxis.value) / 32767.0f;
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      KeyChanged(KeyFromPadButton(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    default:
      break;
  }
}

void SdlInputSource::Poll(engine::InputFrame& frame) {
  TiltControls tilt;
  tilt.left = Held(KeyCode::LeftArrow) || Held(KeyCode::A);
  tilt.right = Held(KeyCode::RightArrow) || Held(KeyCode::D);
  tilt.stickX = m_stickX;
  tilt.mouseInWindow = m_mouseInWindow;
  // The position becomes a share of the screen width, 480 of 1920 giving 0.25; a width of 0 falls
  // back to the middle instead of dividing by zero.
  tilt.mouseX = m_screenWidth > 0 ? m_mouse.x / static_cast<float>(m_screenWidth) : 0.5f;
  tilt.device = m_device;
  const Uint64 now = SDL_GetPerformanceCounter();
  // The first poll has no earlier reading to subtract, so it counts as no time passed.
  const float elapsed = m_lastPoll == 0
                            ? 0.0f
                            : static_cast<float>(static_cast<double>(now - m_lastPoll) /
                                                 static_cast<double>(SDL_GetPerformanceFrequency()));
  m_lastPoll = now;
  // The direction is -1, 0 or 1; left and right held together cancel to 0.
  tilt.keyStrength = m_keyRamp.Step((tilt.right ? 1 : 0) - (tilt.left ? 1 : 0), elapsed);
  frame.acceleration = TiltAcceleration(TiltX(tilt));

  // Keys and mouse position replace what the frame held, whereas the touch below is appended to
  // its list.
  frame.keysHeld = m_held;
  frame.keysTapped = m_tapped;
  frame.mousePosition = m_mouse;
  // A click quicker than a frame still shows as a touch for one frame, then ends.
  if (m_touching || m_touchTapped) frame.touches.push_back({0, m_mouse});
  // Clearing comes after the copying, so each tap is reported by one poll; m_held and m_touching
  // carry over because they describe what is still down.
  m_touchTapped = false;
  m_tapped.clear();
  m_downSincePoll.clear();
}

}  // namespace app
