#include "app/desktop/desktop_runner.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/desktop/focus_pause.h"
#include "app/desktop/frame_times.h"
#include "app/desktop/practice_check.h"
#include "app/desktop/sound_warmer.h"
#include "app/desktop/window_settings.h"
#include "app/sdl/followed_settings.h"
#include "app/sdl/sdl_audio_backend.h"
#include "app/sdl/sdl_input_source.h"
#include "app/sdl/sdl_render_backend.h"
#include "app/sdl/sdl_text_cache.h"
#include "app/session_limits.h"
#include "engine/app/application.h"
#include "engine/audio/audio_system.h"
#include "engine/content/game_config.h"
#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/reflect/content_error.h"
#include "engine/render/render_system.h"
#include "game/services/player_settings.h"

namespace app {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Gives back 1, the exit code for a failure, so callers can return it or keep it as the result.
int Fail(const std::string& what) {
  std::fprintf(stderr, "nimbora: %s\n", what.c_str());
  return 1;
}

// SDL's libraries, started and stopped in order.
struct SdlLibraries {
  // Each flag is set once its library has started, so an early return from RunDesktop closes just
  // what is running.
  bool video = false, ttf = false, image = false;
  ~SdlLibraries() {
    // Closed in the reverse order of starting, with SDL itself last.
    if (image) IMG_Quit();
    if (ttf) TTF_Quit();
    if (video) SDL_Quit();
  }
};

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// SDL falls back to a window nobody sees when there is no display; that only counts as a
// window when asked for by name.
bool DisplayMissing() {
  // SDL returns null when no driver is active, which a string cannot be built from.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // A variable that is set but empty counts as not asking for a driver.
  return (driver == "offscreen" || driver == "dummy") && !(asked && *asked);
}

// The window and app events that leave the game or come back to it.
std::optional<bool> PauseChange(FocusPause& focus, const SDL_Event& event) {
  // An empty result means the event has no bearing on pausing; otherwise it holds the new pause
  // state. The two app events are told by their type alone, so they are tested before the window
  // events, which need a second look at their own kind.
  if (event.type == SDL_APP_WILLENTERBACKGROUND) return focus.BackgroundChanged(true);
  if (event.type == SDL_APP_DIDENTERFOREGROUND) return focus.BackgroundChanged(false);
  if (event.type != SDL_WINDOWEVENT) return std::nullopt;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return focus.FocusChanged(false);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return focus.FocusChanged(true);
    case SDL_WINDOWEVENT_MINIMIZED:
      return focus.MinimisedChanged(true);
    case SDL_WINDOWEVENT_RESTORED:
    // A minimised window can come back maximised as well as restored, so both end the minimised
    // state.
    case SDL_WINDOWEVENT_MAXIMIZED:
      return focus.MinimisedChanged(false);
    default:
      return std::nullopt;
  }
}

bool IsFullscreen(SDL_Window* window) {
  // SDL's desktop fullscreen flag contains the bit of plain fullscreen, so a nonzero result covers
  // both kinds.
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Follows the player settings' fullscreen choice (F11 or the settings' switch).
void FollowFullscreen(SDL_Window* window, bool fullscreen) {
  // Called in every frame, so it does nothing while window and setting agree.
  if (IsFullscreen(window) == fullscreen) return;
  if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    std::fprintf(stderr, "nimbora: cannot switch fullscreen: %s\n", SDL_GetError());
}

void PushMouseMotion(int x, int y) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = x;
  motion.motion.y = y;
  SDL_PushEvent(&motion);
}

// Queues the scripted presses and releases due this frame, to be read like the player's own.
void PushScriptedTaps(const std::vector<DesktopOptions::Tap>& taps, int frame) {
  for (const DesktopOptions::Tap& tap : taps) {
    const bool press = tap.frame == frame;
    if (!press && tap.frame + 2 != frame) continue;
    // The pointer comes to the place first, as a mouse does before it clicks.
    if (press) PushMouseMotion(tap.x, tap.y);
    SDL_Event event{};
    event.type = press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = press ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = tap.x;
    event.button.y = tap.y;
    SDL_PushEvent(&event);
  }
}

// Scripted moves of the mouse and turns of its wheel, each at the start of its frame.
void PushScriptedMouse(const DesktopOptions& desktop, int frame) {
  for (const DesktopOptions::Tap& move : desktop.moves)
    if (move.frame == frame) PushMouseMotion(move.x, move.y);
  for (const DesktopOptions::Wheel& wheel : desktop.wheels) {
    if (wheel.frame != frame) continue;
    PushMouseMotion(wheel.x, wheel.y);
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = wheel.notches;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
  }
}

// "shots/run.png" and frame 300 give "shots/run_300.png".
std::string FramePicturePath(const std::string& screenshot, int frame) {
  const size_t dot = screenshot.rfind('.');
  const size_t slash = screenshot.find_last_of("/\\");
  // A dot counts as the start of an extension only after the last slash: shots.d/run has none, so
  // frame 300 becomes shots.d/run_300.png.
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string stem = hasExtension ? screenshot.substr(0, dot) : screenshot;
  return stem + "_" + std::to_string(frame) + (hasExtension ? screenshot.substr(dot) : ".png");
}

bool WriteScreenshot(SDL_Renderer* renderer, const std::string& path, std::string& error) {
  int w = 0, h = 0;
  // The size in real pixels, which on a high-density display is larger than the window's size.
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) {
    error = SDL_GetError();
    return false;
  }
  // Must run before the frame is presented, because the renderer's contents are undefined
  // afterwards. The PNG is written only if reading the pixels succeeded.
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG(shot, path.c_str()) == 0;
  // SDL_image reports through SDL's own error text, so this one call covers both steps.
  if (!ok) error = SDL_GetError();
  SDL_FreeSurface(shot);
  return ok;
}

using Clock = std::chrono::steady_clock;

// SDL's libraries, the window and what draws and sounds in it: opened in that order, closed in
// reverse.
struct Window {
  SdlLibraries libraries;
  std::unique_ptr<SDL_Window, WindowDeleter> window;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
  std::optional<SdlTextCache> text;
  SdlAudioBackend audio;
  bool sound = false;
};

// A --practice choice is checked before any window opens, in an engine of its own that goes with
// the check. Gives what is wrong, or nothing.
std::string SelectPractice(const DesktopOptions& desktop) {
  PracticeRun::Clear();
  if (!desktop.practice) return "";
  {
    engine::Engine check;
    if (std::string error = CheckPracticeChoice(*desktop.practice); !error.empty()) return error;
  }
  PracticeRun::Select(*desktop.practice);
  return "";
}

std::string StartSdl(SdlLibraries& libraries) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
    return std::string("cannot open a window: ") + SDL_GetError() + "; use --headless to play without one";
  libraries.video = true;
  if (DisplayMissing())
    return "cannot open a window: no display ($DISPLAY or $WAYLAND_DISPLAY); use --headless to play without "
           "one";
  if (TTF_Init() != 0) return std::string("cannot start the font library: ") + TTF_GetError();
  libraries.ttf = true;
  libraries.image = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  return "";
}

std::string OpenWindow(Window& shown, const WindowState& opening) {
  shown.window.reset(SDL_CreateWindow("Nimbora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      opening.width, opening.height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                          (opening.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0)));
  if (!shown.window)
    return std::string("cannot open a window: ") + SDL_GetError() + "; use --headless to play without one";
  // The software renderer draws into the window's own pixels. Left to itself, SDL would show those
  // through a second, OpenGL renderer, which under a software OpenGL costs more than the drawing.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  shown.renderer.reset(
      SDL_CreateRenderer(shown.window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!shown.renderer)
    shown.renderer.reset(SDL_CreateRenderer(shown.window.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!shown.renderer) return std::string("cannot draw in the window: ") + SDL_GetError();
  shown.text.emplace(shown.renderer.get(), kFont, kBoldFont);
  if (std::string error; !shown.text->Check(error)) return error;
  return "";
}

// The game plays on without sound when there is no audio device.
void OpenSound(Window& shown) {
  shown.sound = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (std::string error; !shown.sound || !shown.audio.Open(error)) {
    std::fprintf(stderr, "nimbora: no sound: %s\n", SDL_GetError());
    shown.sound = false;
  }
}

// The window's whole session: SDL, the window, sound, and the engine's devices attached to them.
std::string OpenSession(Window& shown, const DesktopOptions& desktop, PlayerSettingsData& settings) {
  if (std::string error = StartSdl(shown.libraries); !error.empty()) return error;
  const WindowState opening = OpeningWindow(desktop, settings);
  // --fullscreen is for this session: only the player's own switching is remembered.
  if (opening.fullscreen) PlayerSettings::HoldFullscreenForSession();
  if (std::string error = OpenWindow(shown, opening); !error.empty()) return error;
  OpenSound(shown);
  return "";
}

// The engine's drawing, sound and input in the window, for as long as this lives.
class AttachedDevices {
 public:
  AttachedDevices(engine::Engine& engine, Window& shown, FrameScript* script)
      : m_engine(engine),
        m_drawing(shown.renderer.get(), *shown.text),
        m_input(std::make_shared<SdlInputSource>()) {
    m_engine.GetSystem<engine::RenderSystem>().SetBackend(&m_drawing);
    if (shown.sound) m_engine.GetSystem<engine::AudioSystem>().SetBackend(&shown.audio);
    m_engine.GetSystem<engine::InputSystem>().SetSource(script ? script->Input(m_input) : m_input);
  }
  ~AttachedDevices() {
    m_engine.GetSystem<engine::RenderSystem>().SetBackend(nullptr);
    m_engine.GetSystem<engine::AudioSystem>().SetBackend(nullptr);
    m_engine.GetSystem<engine::InputSystem>().SetSource(nullptr);
  }
  AttachedDevices(const AttachedDevices&) = delete;
  AttachedDevices& operator=(const AttachedDevices&) = delete;

  SdlRenderBackend& drawing() { return m_drawing; }
  SdlInputSource& input() { return *m_input; }

 private:
  engine::Engine& m_engine;
  SdlRenderBackend m_drawing;
  std::shared_ptr<SdlInputSource> m_input;
};

// Gives the game and the input the window's size in pixels; the pixels a window unit holds.
float UpdateScreenSize(const Window& shown, SdlInputSource& input) {
  int pixelsW = 0, pixelsH = 0, windowW = 0, windowH = 0;
  SDL_GetRendererOutputSize(shown.renderer.get(), &pixelsW, &pixelsH);
  SDL_GetWindowSize(shown.window.get(), &windowW, &windowH);
  engine::Application::SetScreenSize(pixelsW, pixelsH);
  input.SetScreenSize(pixelsW, pixelsH);
  return windowW > 0 ? static_cast<float>(pixelsW) / static_cast<float>(windowW) : 1.0f;
}

// The frames of a window's session, one per displayed picture on the real clock.
class WindowFrames {
 public:
  WindowFrames(const AppOptions& options, const DesktopOptions& desktop, const WindowSession& session,
               engine::Engine& engine, Window& shown, AttachedDevices& devices,
               const PlayerSettingsData& settingsAtStart)
      : m_options(options),
        m_desktop(desktop),
        m_engine(engine),
        m_shown(shown),
        m_devices(devices),
        m_settings(PlayerSettings::Current()),
        m_settingsAtStart(settingsAtStart),
        m_loop(engine, session.options, options.seed, session.script, session.resultsMark) {
    if (!desktop.frameTimes.empty()) m_timing.emplace();
  }

  // Plays until the window closes, the game quits or the frames asked for are done; the status.
  int Play(Clock::time_point opened) {
    m_playStart = m_last = Clock::now();
    for (int frame = 0; options().frames == 0 || frame < options().frames; ++frame)
      if (!Frame(frame)) break;
    m_outcome = m_loop.Outcome();
    const double playSeconds = std::chrono::duration<double>(Clock::now() - m_playStart).count();
    m_outcome.report.framesPerSecond =
        playSeconds > 0.0 ? static_cast<double>(m_loop.frames()) / playSeconds : 0.0;
    if (m_loadoutAt)
      m_outcome.report.startupMs = std::chrono::duration<double, std::milli>(*m_loadoutAt - opened).count();
    m_engine.SendApplicationQuit();
    ReportFrameTimes();
    KeepWindowForNextTime();
    return m_result;
  }

  const SessionOutcome& outcome() const { return m_outcome; }

 private:
  const AppOptions& options() const { return m_options; }

  // One frame; false when the session ends with it.
  bool Frame(int frame) {
    const float windowPixels = UpdateScreenSize(m_shown, m_devices.input());
    PushScriptedTaps(m_desktop.taps, frame);
    PushScriptedMouse(m_desktop, frame);
    const bool closed = HandleEvents(windowPixels);
    FollowFullscreen(m_shown.window.get(), m_settings.fullscreen);
    FollowPlayerSettings(m_devices.input(), m_settings);
    if (closed) return false;
    const Clock::time_point now = Clock::now();
    const int64_t drawnBefore = m_devices.drawing().framesDrawn();
    if (!m_loop.Step(FrameLength(frame, now))) return false;
    WarmSoundsAtLoadout();
    const double drawMs =
        m_devices.drawing().framesDrawn() != drawnBefore ? m_devices.drawing().lastDrawMs() : 0.0;
    const Clock::time_point stepped = Clock::now();
    // A scene that failed to load in the background leaves the game stuck: stop and say why.
    if (const auto& failures = engine::SceneManager::Get().failures(); !failures.empty()) {
      m_result = Fail("broken content: " + failures.front());
      return false;
    }
    WritePictures(frame);
    Present(now, stepped, drawMs);
    if (engine::Application::IsQuitRequested()) return false;
    WaitOutFrame(now);
    return true;
  }

  // The window's events since the last frame; true when it was closed.
  bool HandleEvents(float windowPixels) {
    bool closed = false;
    for (SDL_Event event; SDL_PollEvent(&event);) {
      if (event.type == SDL_QUIT) closed = true;
      if (const std::optional<bool> paused = PauseChange(m_focus, event)) m_loop.QueuePause(*paused);
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
        m_settings.fullscreen = !m_settings.fullscreen;
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_RESIZED &&
          !IsFullscreen(m_shown.window.get()))
        RememberWindowSize(m_settings, event.window.data1, event.window.data2);
      m_devices.input().HandleEvent(event, windowPixels);
    }
    return closed;
  }

  // The time since the last frame, held to what a replay file holds, so that a recording of the
  // window always reads back. The first frame has no time behind it yet: it gets one frame's worth.
  float FrameLength(int frame, Clock::time_point now) {
    const float seconds = std::chrono::duration<float>(now - m_last).count();
    m_last = now;
    return frame == 0 ? options().frameSeconds : std::clamp(seconds, kMinFrameSeconds, kMaxFrameSeconds);
  }

  // The main scene's sounds are all loaded once the loadout shows; its music already plays.
  void WarmSoundsAtLoadout() {
    if (m_loadoutAt || !m_loop.watcher().loadoutSeen()) return;
    m_loadoutAt = Clock::now();
    if (m_shown.sound) m_warmer.Start();
  }

  // The pictures asked for of this frame, and of the last one.
  void WritePictures(int frame) {
    const bool lastFrame =
        engine::Application::IsQuitRequested() || (options().frames > 0 && frame + 1 == options().frames);
    const std::vector<int>& frames = m_desktop.screenshotFrames;
    if (std::find(frames.begin(), frames.end(), frame + 1) != frames.end())
      WritePicture(FramePicturePath(m_desktop.screenshot, frame + 1));
    if (lastFrame && !m_desktop.screenshot.empty()) WritePicture(m_desktop.screenshot);
  }

  void WritePicture(const std::string& path) {
    if (std::string error; !WriteScreenshot(m_shown.renderer.get(), path, error))
      m_result = Fail("cannot write the picture " + path + ": " + error);
  }

  void Present(Clock::time_point started, Clock::time_point stepped, double drawMs) {
    const Clock::time_point shown = Clock::now();
    SDL_RenderPresent(m_shown.renderer.get());
    if (!m_timing) return;
    const double presentMs = std::chrono::duration<double, std::milli>(Clock::now() - shown).count();
    m_timing->Add(std::chrono::duration<double, std::milli>(stepped - started).count() + presentMs,
                  drawMs + presentMs);
  }

  // Without vsync, waits out the rest of the frame the game asks for.
  static void WaitOutFrame(Clock::time_point started) {
    const int fps = engine::Application::TargetFrameRate();
    if (fps > 0) std::this_thread::sleep_until(started + std::chrono::duration<double>(1.0 / fps));
  }

  void ReportFrameTimes() {
    if (!m_timing) return;
    std::fputs(m_timing->Report().c_str(), stdout);
    if (std::string error; !m_timing->Write(m_desktop.frameTimes, error)) m_result = Fail(error);
  }

  // The window's size and fullscreen are kept for next time.
  void KeepWindowForNextTime() {
    if (m_settings.windowWidth != m_settingsAtStart.windowWidth ||
        m_settings.windowHeight != m_settingsAtStart.windowHeight ||
        m_settings.fullscreen != m_settingsAtStart.fullscreen)
      PlayerSettings::SaveWindow();
  }

  const AppOptions& m_options;
  const DesktopOptions& m_desktop;
  engine::Engine& m_engine;
  Window& m_shown;
  AttachedDevices& m_devices;
  PlayerSettingsData& m_settings;
  const PlayerSettingsData m_settingsAtStart;
  FrameLoop m_loop;
  FocusPause m_focus;
  std::optional<FrameTimes> m_timing;
  SoundWarmer m_warmer;
  Clock::time_point m_playStart;
  Clock::time_point m_last;
  std::optional<Clock::time_point> m_loadoutAt;
  SessionOutcome m_outcome;
  int m_result = 0;
};

}  // namespace

int RunDesktop(const AppOptions& options, const DesktopOptions& desktop, const WindowSession& session,
               SessionOutcome* outcome) {
  const Clock::time_point opened = Clock::now();
  if (const std::string error = SelectPractice(desktop); !error.empty()) return Fail(error);
  Window shown;
  if (const std::string error = OpenSession(shown, desktop, PlayerSettings::Current()); !error.empty())
    return Fail(error);
  // What the player's window settings were as it opened: a session that changes them saves them.
  const PlayerSettingsData settingsAtStart = PlayerSettings::Current();
  engine::Application::ResetQuitRequest();
  engine::Engine engine;
  AttachedDevices devices(engine, shown, session.script);
  PlayerSettings::ApplyTilt();
  // The game boots on the window's screen: its layout follows the screen's shape from the start.
  UpdateScreenSize(shown, devices.input());
  int result = 0;
  try {
    engine::BootGame();
    WindowFrames frames(options, desktop, session, engine, shown, devices, settingsAtStart);
    result = frames.Play(opened);
    if (outcome) *outcome = frames.outcome();
  } catch (const engine::ContentError& e) {
    result = Fail(std::string("broken content: ") + e.what());
  }
  if (outcome) outcome->status = result;
  return result;
}

}  // namespace app
