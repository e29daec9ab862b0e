#include "app/sdl/sdl_input_source.h"

namespace app {

using engine::KeyCode;

KeyCode KeyFromSdl(SDL_Keycode key) {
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

MouseButton ButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    default:
      return MouseButton::Other;
  }
}

}  // namespace

SdlInputSource::~SdlInputSource() {
  if (m_pad) SDL_GameControllerClose(m_pad);
}

void SdlInputSource::HandleEvent(const SDL_Event& event, float windowPixels) {
  const auto screenAt = [&](int x, int y) {
    return engine::Vec2(static_cast<float>(x) * windowPixels,
                        static_cast<float>(m_screenHeight) - static_cast<float>(y) * windowPixels);
  };
  switch (event.type) {
    case SDL_KEYDOWN:
      if (!event.key.repeat) m_devices.KeyChanged(KeyFromSdl(event.key.keysym.sym), true);
      break;
    case SDL_KEYUP:
      m_devices.KeyChanged(KeyFromSdl(event.key.keysym.sym), false);
      break;
    case SDL_MOUSEMOTION:
      m_devices.MouseMoved(screenAt(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      m_devices.MouseButtonChanged(ButtonFromSdl(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
                                   screenAt(event.button.x, event.button.y));
      break;
    case SDL_MOUSEWHEEL: {
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      m_devices.WheelTurned(
          engine::Vec2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)) * flip);
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) m_devices.PointerInWindow(false);
      if (event.window.event == SDL_WINDOWEVENT_ENTER) m_devices.PointerInWindow(true);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (!m_pad) m_pad = SDL_GameControllerOpen(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (m_pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_pad)) == event.cdevice.which) {
        SDL_GameControllerClose(m_pad);
        m_pad = nullptr;
        m_devices.StickMoved(0.0f);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        m_devices.StickMoved(static_cast<float>(event.caxis.value) / 32767.0f);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      m_devices.KeyChanged(KeyFromPadButton(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    default:
      break;
  }
}

void SdlInputSource::Poll(engine::InputFrame& frame) {
  const Uint64 now = SDL_GetPerformanceCounter();
  const float elapsed = m_lastPoll == 0
                            ? 0.0f
                            : static_cast<float>(static_cast<double>(now - m_lastPoll) /
                                                 static_cast<double>(SDL_GetPerformanceFrequency()));
  m_lastPoll = now;
  m_devices.Poll(frame, elapsed);
}

}  // namespace app
