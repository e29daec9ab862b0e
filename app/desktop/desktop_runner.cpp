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

int Fail(const std::string& what) {
  std::fprintf(stderr, "nimbora: %s\n", what.c_str());
  return 1;
}

// SDL's libraries, started and stopped in order.
struct SdlLibraries {
  bool video = false, ttf = false, image = false;
  ~SdlLibraries() {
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
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return (driver == "offscreen" || driver == "dummy") && !(asked && *asked);
}

// The window and app events that leave the game or come back to it.
std::optional<bool> PauseChange(FocusPause& focus, const SDL_Event& event) {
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
    case SDL_WINDOWEVENT_MAXIMIZED:
      return focus.MinimisedChanged(false);
    default:
      return std::nullopt;
  }
}

bool IsFullscreen(SDL_Window* window) {
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Follows the player settings' fullscreen choice (F11 or the settings' switch).
void FollowFullscreen(SDL_Window* window, bool fullscreen) {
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
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string stem = hasExtension ? screenshot.substr(0, dot) : screenshot;
  return stem + "_" + std::to_string(frame) + (hasExtension ? screenshot.substr(dot) : ".png");
}

bool WriteScreenshot(SDL_Renderer* renderer, const std::string& path, std::string& error) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) {
    error = SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) error = SDL_GetError();
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace

int RunDesktop(const AppOptions& options, const DesktopOptions& desktop, const WindowSession& session,
               SessionOutcome* outcome) {
  const auto opened = std::chrono::steady_clock::now();
  FrameScript* script = session.script;
  PracticeRun::Clear();
  if (desktop.practice) {
    // Checked before any window opens, in an engine of its own that goes with the check.
    engine::Engine check;
    if (const std::string error = CheckPracticeChoice(*desktop.practice); !error.empty()) return Fail(error);
  }
  if (desktop.practice) PracticeRun::Select(*desktop.practice);
  SdlLibraries libraries;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
    return Fail(std::string("cannot open a window: ") + SDL_GetError() +
                "; use --headless to play without one");
  libraries.video = true;
  if (DisplayMissing())
    return Fail(
        "cannot open a window: no display ($DISPLAY or $WAYLAND_DISPLAY); use --headless to play without "
        "one");
  if (TTF_Init() != 0) return Fail(std::string("cannot start the font library: ") + TTF_GetError());
  libraries.ttf = true;
  libraries.image = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;

  PlayerSettingsData& settings = PlayerSettings::Current();
  PlayerSettingsData settingsAtStart = settings;
  const WindowState opening = OpeningWindow(desktop, settings);
  // --fullscreen is for this session: only the player's own switching is remembered.
  if (opening.fullscreen) PlayerSettings::HoldFullscreenForSession();
  settingsAtStart.fullscreen = settings.fullscreen;
  std::unique_ptr<SDL_Window, WindowDeleter> window(SDL_CreateWindow(
      "Nimbora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opening.width, opening.height,
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
          (opening.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0)));
  if (!window)
    return Fail(std::string("cannot open a window: ") + SDL_GetError() +
                "; use --headless to play without one");
  // The software renderer draws into the window's own pixels. Left to itself, SDL would show those
  // through a second, OpenGL renderer, which under a software OpenGL costs more than the drawing.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(
      SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer) return Fail(std::string("cannot draw in the window: ") + SDL_GetError());

  SdlTextCache text(renderer.get(), kFont, kBoldFont);
  if (std::string error; !text.Check(error)) return Fail(error);

  // The game plays on without sound when there is no audio device.
  SdlAudioBackend audio;
  bool sound = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (std::string error; !sound || !audio.Open(error)) {
    std::fprintf(stderr, "nimbora: no sound: %s\n", SDL_GetError());
    sound = false;
  }

  engine::Application::ResetQuitRequest();
  engine::Engine engine;
  SdlRenderBackend drawing(renderer.get(), text);
  auto input = std::make_shared<SdlInputSource>();
  engine.GetSystem<engine::RenderSystem>().SetBackend(&drawing);
  if (sound) engine.GetSystem<engine::AudioSystem>().SetBackend(&audio);
  engine.GetSystem<engine::InputSystem>().SetSource(script ? script->Input(input) : input);
  PlayerSettings::ApplyTilt();

  const auto updateScreen = [&] {
    int pixelsW = 0, pixelsH = 0, windowW = 0, windowH = 0;
    SDL_GetRendererOutputSize(renderer.get(), &pixelsW, &pixelsH);
    SDL_GetWindowSize(window.get(), &windowW, &windowH);
    engine::Application::SetScreenSize(pixelsW, pixelsH);
    input->SetScreenSize(pixelsW, pixelsH);
    return windowW > 0 ? static_cast<float>(pixelsW) / static_cast<float>(windowW) : 1.0f;
  };
  updateScreen();

  int result = 0;
  try {
    engine::BootGame();
    engine::SceneManager& scenes = engine::SceneManager::Get();
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    const Clock::time_point playStart = last;
    std::optional<Clock::time_point> loadoutAt;
    bool closed = false;
    FocusPause focus;
    std::optional<FrameTimes> timing;
    if (!desktop.frameTimes.empty()) timing.emplace();
    FrameLoop loop(engine, session.options, options.seed, script, session.resultsMark);
    SoundWarmer warmer;
    for (int frame = 0; !closed && (options.frames == 0 || frame < options.frames); ++frame) {
      const float windowPixels = updateScreen();
      PushScriptedTaps(desktop.taps, frame);
      PushScriptedMouse(desktop, frame);
      for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) closed = true;
        if (const std::optional<bool> paused = PauseChange(focus, event)) loop.QueuePause(*paused);
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
          settings.fullscreen = !settings.fullscreen;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_RESIZED &&
            !IsFullscreen(window.get()))
          RememberWindowSize(settings, event.window.data1, event.window.data2);
        input->HandleEvent(event, windowPixels);
      }
      FollowFullscreen(window.get(), settings.fullscreen);
      FollowPlayerSettings(*input, settings);
      if (closed) break;
      const Clock::time_point now = Clock::now();
      const float seconds = std::chrono::duration<float>(now - last).count();
      last = now;
      const int64_t drawnBefore = drawing.framesDrawn();
      // The first frame has no time behind it yet: give it one frame's worth.
      // Held to what a replay file holds, so that a recording of the window always reads back.
      float length =
          frame == 0 ? options.frameSeconds : std::clamp(seconds, kMinFrameSeconds, kMaxFrameSeconds);
      if (!loop.Step(length)) break;
      if (!loadoutAt && loop.watcher().loadoutSeen()) {
        loadoutAt = Clock::now();
        // The main scene's sounds are all loaded now; the loadout's music already plays.
        if (sound) warmer.Start();
      }
      const double drawMs = drawing.framesDrawn() != drawnBefore ? drawing.lastDrawMs() : 0.0;
      const Clock::time_point stepped = Clock::now();
      // A scene that failed to load in the background leaves the game stuck: stop and say why.
      if (!scenes.failures().empty()) {
        result = Fail("broken content: " + scenes.failures().front());
        break;
      }

      const bool lastFrame =
          engine::Application::IsQuitRequested() || (options.frames > 0 && frame + 1 == options.frames);
      if (std::find(desktop.screenshotFrames.begin(), desktop.screenshotFrames.end(), frame + 1) !=
          desktop.screenshotFrames.end()) {
        const std::string path = FramePicturePath(desktop.screenshot, frame + 1);
        if (std::string error; !WriteScreenshot(renderer.get(), path, error))
          result = Fail("cannot write the picture " + path + ": " + error);
      }
      if (lastFrame && !desktop.screenshot.empty()) {
        if (std::string error; !WriteScreenshot(renderer.get(), desktop.screenshot, error))
          result = Fail("cannot write the picture " + desktop.screenshot + ": " + error);
      }
      const Clock::time_point shown = Clock::now();
      SDL_RenderPresent(renderer.get());
      if (timing) {
        const double presentMs = std::chrono::duration<double, std::milli>(Clock::now() - shown).count();
        timing->Add(std::chrono::duration<double, std::milli>(stepped - now).count() + presentMs,
                    drawMs + presentMs);
      }
      if (engine::Application::IsQuitRequested()) break;
      // Without vsync, wait out the rest of the frame the game asks for.
      const int fps = engine::Application::TargetFrameRate();
      if (fps > 0) std::this_thread::sleep_until(now + std::chrono::duration<double>(1.0 / fps));
    }
    if (outcome) {
      *outcome = loop.Outcome();
      const double playSeconds = std::chrono::duration<double>(Clock::now() - playStart).count();
      outcome->report.framesPerSecond =
          playSeconds > 0.0 ? static_cast<double>(loop.frames()) / playSeconds : 0.0;
      if (loadoutAt)
        outcome->report.startupMs = std::chrono::duration<double, std::milli>(*loadoutAt - opened).count();
    }
    engine.SendApplicationQuit();
    if (timing) {
      std::fputs(timing->Report().c_str(), stdout);
      if (std::string error; !timing->Write(desktop.frameTimes, error)) result = Fail(error);
    }
    // The window's size and fullscreen are kept for next time.
    if (settings.windowWidth != settingsAtStart.windowWidth ||
        settings.windowHeight != settingsAtStart.windowHeight ||
        settings.fullscreen != settingsAtStart.fullscreen)
      PlayerSettings::SaveWindow();
  } catch (const engine::ContentError& e) {
    result = Fail(std::string("broken content: ") + e.what());
  }
  engine.GetSystem<engine::RenderSystem>().SetBackend(nullptr);
  engine.GetSystem<engine::AudioSystem>().SetBackend(nullptr);
  engine.GetSystem<engine::InputSystem>().SetSource(nullptr);
  if (outcome) outcome->status = result;
  return result;
}

}  // namespace app
