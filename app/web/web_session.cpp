#include "app/web/web_session.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/desktop/focus_pause.h"
#include "app/frame_loop.h"
#include "app/replay_input.h"
#include "app/runner.h"
#include "app/sdl/followed_settings.h"
#include "app/sdl/sdl_audio_backend.h"
#include "app/sdl/sdl_render_backend.h"
#include "app/sdl/sdl_text_cache.h"
#include "app/session_limits.h"
#include "app/web/data_folder_watch.h"
#include "app/web/page_fullscreen.h"
#include "app/web/web_input_source.h"
#include "app/web/web_page.h"
#include "engine/app/application.h"
#include "engine/audio/audio_system.h"
#include "engine/content/game_config.h"
#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/reflect/content_error.h"
#include "engine/render/render_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/character/character_controller_dive.h"
#include "game/run/level_manager_dive.h"
#include "game/services/player_settings.h"

// app/web/sdl_audio_deps.js: keeps the page's helpers that SDL's sound needs.
extern "C" void nimbora_keep_sdl_audio_helpers();

namespace app {
namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kDataLookMs = 250.0;

// Everything a session keeps between the browser's frames; it lives as long as the page.
struct WebSession {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlTextCache> text;
  std::unique_ptr<SdlRenderBackend> drawing;
  SdlAudioBackend audio;
  bool soundTried = false;
  std::shared_ptr<WebInputSource> input = std::make_shared<WebInputSource>();
  engine::Engine engine;
  std::unique_ptr<FrameLoop> loop;
  // A replay's recording, where it started, and its player (which steps in for the devices).
  std::shared_ptr<const Replay> replay;
  std::unique_ptr<ReplayStart> replayStart;
  std::unique_ptr<ReplayPlayer> player;
  int replayStatus = -1;  // CheckReplay's answer once the replay has ended
  std::unique_ptr<DataFolderWatch> data;
  FocusPause focus;
  std::unique_ptr<PageFullscreen> fullscreen;
  float windowPixels = 1.0f;  // drawing pixels per CSS pixel of the canvas
  double lastMs = 0.0;
  double lastWorkMs = 0.0;    // the previous frame's whole time in this program
  double dataLookedMs = 0.0;  // when the data folder was last looked at
  // What frames cost on this page, for the figures: the game's own step (the engine's step
  // without the drawing inside it, the span the desktop program's headless figure times), the
  // drawing, the page's own work around them (events, screen size, settings, presenting), and the
  // frames that came later than a 60 Hz screen's; of those, how many followed a frame whose own
  // work alone took longer than a screen's frame.
  struct Costs {
    int64_t frames = 0;
    double stepMs = 0.0, maxStepMs = 0.0, drawMs = 0.0, aroundMs = 0.0, maxWorkMs = 0.0;
    int64_t late = 0, lateAfterLongWork = 0;
  };
  Costs dive;  // while a run moves
  Costs all;   // every frame (a replay's whole recording)
  bool started = false;
  bool stopped = false;
};

WebSession* g_session = nullptr;  // for the page's probe

double NowSeconds() {
  return emscripten_get_now() / 1000.0;
}

// The drawing's size in pixels and its ratio to the canvas's size on the page.
float UpdateScreen(WebSession& session) {
  int pixelsW = 0, pixelsH = 0, windowW = 0, windowH = 0;
  SDL_GetRendererOutputSize(session.renderer, &pixelsW, &pixelsH);
  SDL_GetWindowSize(session.window, &windowW, &windowH);
  engine::Application::SetScreenSize(pixelsW, pixelsH);
  session.input->devices().SetScreenSize(pixelsW, pixelsH);
  return windowW > 0 ? static_cast<float>(pixelsW) / static_cast<float>(windowW) : 1.0f;
}

// Browsers start sound only after the player touched the page: the device opens then.
void StartSoundAfterTouch(WebSession& session) {
  if (session.soundTried || !page::Touched()) return;
  session.soundTried = true;
  nimbora_keep_sdl_audio_helpers();
  std::string error;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && session.audio.Open(error))
    session.engine.GetSystem<engine::AudioSystem>().SetBackend(&session.audio);
  else
    emscripten_log(EM_LOG_WARN, "nimbora: no sound: %s", SDL_GetError());
}

void Stop(WebSession& session, const std::string& message) {
  session.stopped = true;
  emscripten_cancel_main_loop();
  session.engine.SendApplicationQuit();
  page::KeepData();
  page::Fail(message);
}

void Frame(void* argument) {
  WebSession& session = *static_cast<WebSession*>(argument);
  if (session.stopped) return;
  const double nowMs = emscripten_get_now();
  const float windowPixels = UpdateScreen(session);
  session.windowPixels = windowPixels;
  for (SDL_Event event; SDL_PollEvent(&event);) session.input->devices().HandleEvent(event, windowPixels);
  StartSoundAfterTouch(session);
  PlayerSettingsData& settings = PlayerSettings::Current();
  session.fullscreen->Follow(settings);
  FollowPlayerSettings(session.input->devices(), settings);
  session.input->SetChoice(settings.steering, NowSeconds());

  const float seconds = session.lastMs == 0.0
                            ? 1.0f / 60.0f
                            : std::clamp(static_cast<float>((nowMs - session.lastMs) / 1000.0),
                                         kMinFrameSeconds, kMaxFrameSeconds);
  const double sinceLastMs = session.lastMs == 0.0 ? 0.0 : nowMs - session.lastMs;
  session.lastMs = nowMs;
  const LevelManagerDive* run = LevelManagerDive::Instance();
  const bool diving = run && run->IsMoving();
  const int64_t drawnBefore = session.drawing->framesDrawn();
  const double stepStartMs = emscripten_get_now();
  try {
    if (!session.loop->Step(seconds)) {
      // The recording has no frame left: did the page compute the game it recorded?
      session.replayStatus = CheckReplay(*session.replay, session.loop->Outcome());
      Stop(session, session.replayStatus == 0 ? "The replay played the same game as its recording."
                                              : "The replay went another way than its recording.");
      return;
    }
  } catch (const engine::ContentError& e) {
    Stop(session, std::string("broken content: ") + e.what());
    return;
  }
  if (const auto& failures = engine::SceneManager::Get().failures(); !failures.empty()) {
    Stop(session, "broken content: " + failures.front());
    return;
  }
  // The drawing happens inside the step; the game's own part is the rest.
  const double drawMs = session.drawing->framesDrawn() != drawnBefore ? session.drawing->lastDrawMs() : 0.0;
  const double stepMs = emscripten_get_now() - stepStartMs - drawMs;
  SDL_RenderPresent(session.renderer);
  const double workMs = emscripten_get_now() - nowMs;
  const bool late = sinceLastMs > 1000.0 / 60.0 + 1.0;
  for (WebSession::Costs* costs : {&session.all, diving ? &session.dive : nullptr}) {
    if (!costs) continue;
    ++costs->frames;
    costs->drawMs += drawMs;
    costs->stepMs += stepMs;
    costs->aroundMs += workMs - stepMs - drawMs;
    costs->maxStepMs = std::max(costs->maxStepMs, stepMs);
    costs->maxWorkMs = std::max(costs->maxWorkMs, workMs);
    if (late) ++costs->late;
    if (late && session.lastWorkMs > 1000.0 / 60.0) ++costs->lateAfterLongWork;
  }
  session.lastWorkMs = workMs;
  if (!session.started) {
    session.started = true;
    page::Started();
  }
  // A look at the data folder goes through the page's file system in JavaScript: a few times a
  // second is soon enough, as the page also keeps the folder when it is hidden or closed.
  if (nowMs - session.dataLookedMs >= kDataLookMs) {
    session.dataLookedMs = nowMs;
    if (session.data->Changed()) page::KeepData();
  }
  if (engine::Application::IsQuitRequested())
    Stop(session, "The game has ended. Reload the page to play again.");
}

EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* event, void* argument) {
  auto& session = *static_cast<WebSession*>(argument);
  session.input->motion().Reading(event->accelerationIncludingGravityX, event->accelerationIncludingGravityY,
                                  event->accelerationIncludingGravityZ, NowSeconds());
  return EM_FALSE;
}

// A hidden page (another tab, the phone's home screen, a locked screen) pauses the game as a
// phone's app in the background does.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* argument) {
  auto& session = *static_cast<WebSession*>(argument);
  if (const std::optional<bool> paused = session.focus.BackgroundChanged(event->hidden != 0))
    session.loop->QueuePause(*paused);
  return EM_FALSE;
}

}  // namespace

int StartWebSession(const WebStart& start) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    page::Fail(std::string("This browser cannot show the game: ") + SDL_GetError());
    return 1;
  }
  if (TTF_Init() != 0) {
    page::Fail(std::string("The game's letters cannot be drawn: ") + TTF_GetError());
    return 1;
  }
  auto* session = new WebSession;  // lives as long as the page
  if (start.replay) {
    // Before the engine starts: the recording's files, device, seed and screen.
    session->replay = start.replay;
    session->replayStart = std::make_unique<ReplayStart>(*start.replay);
    session->player = std::make_unique<ReplayPlayer>(*start.replay);
  }
  double cssW = 540, cssH = 960;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  session->window = SDL_CreateWindow("Nimbora", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                     std::max(1, static_cast<int>(cssW)), std::max(1, static_cast<int>(cssH)),
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (session->window) session->renderer = SDL_CreateRenderer(session->window, -1, SDL_RENDERER_ACCELERATED);
  if (session->window && !session->renderer)
    session->renderer = SDL_CreateRenderer(session->window, -1, SDL_RENDERER_SOFTWARE);
  if (!session->renderer) {
    page::Fail(std::string("This browser cannot draw the game: ") + SDL_GetError());
    return 1;
  }
  session->text = std::make_unique<SdlTextCache>(session->renderer, start.regularFont, start.boldFont);
  if (std::string error; !session->text->Check(error)) {
    page::Fail(error);
    return 1;
  }
  session->drawing = std::make_unique<SdlRenderBackend>(session->renderer, *session->text);
  engine::Engine& engine = session->engine;
  const bool drawn = !(start.undrawn && start.replay);
  engine.GetSystem<engine::RenderSystem>().SetBackend(drawn ? session->drawing.get() : nullptr);
  engine.GetSystem<engine::InputSystem>().SetSource(session->player ? session->player->Input(session->input)
                                                                    : session->input);
  PlayerSettings::ApplyTilt();
  UpdateScreen(*session);
  try {
    engine::BootGame();
  } catch (const engine::ContentError& e) {
    page::Fail(std::string("broken content: ") + e.what());
    return 1;
  }
  if (session->replay)
    session->loop = std::make_unique<FrameLoop>(engine, session->replay->options, session->replay->seed,
                                                session->player.get(), session->replay->resultsFrames);
  else
    session->loop = std::make_unique<FrameLoop>(engine, start.options, start.seed, nullptr);
  g_session = session;
  // A phone's page fills the screen from the first tap, unless its player has chosen already.
  const bool fillPhone = page::Phone() && !std::filesystem::exists(PlayerSettings::FilePath());
  if (fillPhone && !session->replay) PlayerSettings::Current().fullscreen = true;
  session->fullscreen = std::make_unique<PageFullscreen>(fillPhone);
  session->data = std::make_unique<DataFolderWatch>(start.dataFolder);
  emscripten_set_devicemotion_callback(session, EM_FALSE, OnMotion);
  emscripten_set_visibilitychange_callback(session, EM_FALSE, OnVisibility);
  emscripten_set_main_loop_arg(Frame, session, 0, EM_FALSE);
  return 0;
}

}  // namespace app

namespace {

std::string CostsJson(const app::WebSession::Costs& costs) {
  return "{\"frames\":" + std::to_string(costs.frames) + ",\"stepMs\":" + std::to_string(costs.stepMs) +
         ",\"maxStepMs\":" + std::to_string(costs.maxStepMs) + ",\"drawMs\":" + std::to_string(costs.drawMs) +
         ",\"aroundMs\":" + std::to_string(costs.aroundMs) +
         ",\"maxWorkMs\":" + std::to_string(costs.maxWorkMs) + ",\"late\":" + std::to_string(costs.late) +
         ",\"lateAfterLongWork\":" + std::to_string(costs.lateAfterLongWork) + "}";
}

// A text as a JSON string.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x20) continue;
    out += c;
  }
  return out + "\"";
}

}  // namespace

// What the page's tests read of the game from outside, as the headless runner's report does:
// whether a run is under way, the character's place across the shaft, the purse and the runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* nimbora_probe() {
  static std::string text;
  const app::WebSession* session = app::g_session;
  if (!session) return "{}";
  const app::RunWatcher& watcher = session->loop->watcher();
  const LevelManagerDive* run = LevelManagerDive::Instance();
  const CharacterControllerDive* controller = run ? run->characterController.get() : nullptr;
  const app::Purse purse = watcher.PurseNow();
  text = "{\"frames\":" + std::to_string(session->loop->frames()) +
         ",\"inRun\":" + (watcher.InRun() ? "true" : "false") +
         ",\"moving\":" + (run && run->IsMoving() ? "true" : "false") +
         ",\"x\":" + (controller ? std::to_string(controller->transform().position().x) : "null") +
         ",\"runs\":" + std::to_string(watcher.runs().size()) + ",\"coins\":" + std::to_string(purse.coins) +
         ",\"premium\":" + std::to_string(purse.premium) +
         ",\"replayStatus\":" + std::to_string(session->replayStatus) +
         ",\"fullscreen\":" + (PlayerSettings::Current().fullscreen ? "true" : "false") +
         ",\"dive\":" + CostsJson(session->dive) + ",\"all\":" + CostsJson(session->all) +
         ",\"report\":" + app::ReportJson(session->loop->Report(), false, false) + "}";
  return text.c_str();
}

// Where an interface object is on the canvas, in CSS pixels from its top left corner, whether it
// shows, and its text if it has one: the page's tests tap what a player sees.
extern "C" EMSCRIPTEN_KEEPALIVE const char* nimbora_place(const char* path) {
  static std::string text;
  const app::WebSession* session = app::g_session;
  const engine::SceneObject* object = session ? engine::SceneObject::Find(path) : nullptr;
  const auto* rect = object ? object->GetComponent<engine::UiRect>() : nullptr;
  if (!rect) return "{\"shown\":false}";
  const engine::Vec2 centre = rect->ScreenRectangle().center();
  const float perPixel = session->windowPixels > 0.0f ? session->windowPixels : 1.0f;
  const auto* label = object->GetComponent<engine::Text>();
  text = std::string("{\"shown\":") + (object->activeInHierarchy() ? "true" : "false") +
         ",\"x\":" + std::to_string(centre.x / perPixel) + ",\"y\":" +
         std::to_string((static_cast<float>(engine::Application::ScreenHeight()) - centre.y) / perPixel) +
         ",\"text\":" + Quoted(label ? label->text : std::string()) + "}";
  return text.c_str();
}
