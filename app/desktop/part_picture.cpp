#include "app/desktop/part_picture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "app/sdl/sdl_render_backend.h"
#include "app/sdl/sdl_text_cache.h"
#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/reflect/content_error.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/frame/theme_data_dive.h"
#include "game/obstacles/coin_folded.h"
#include "game/obstacles/growing_line.h"
#include "game/obstacles/obstacle_bird.h"
#include "game/run/level_part_json.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kHalfWidth = 14.0f;  // the shaft's half-width on a 9:16 screen
constexpr float kMargin = 2.0f;      // shown above and below the part

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct SdlSession {
  SdlSession() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (TTF_Init() != 0)
      throw std::runtime_error(std::string("cannot start the font library: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG);
  }
  ~SdlSession() {
    IMG_Quit();
    TTF_Quit();
  }
};

ThemeDataDive LoadTheme(const std::string& contentDir, const std::string& name) {
  const fs::path file = fs::path(contentDir) / "themes" / (name + ".json");
  if (!fs::exists(file)) throw std::runtime_error("no theme named '" + name + "' (" + file.string() + ")");
  return ReadThemeFile(file.string());
}

// The part by its file's path in the theme, or by that file's name without ".json".
size_t FindPart(const ThemeDataDive& theme, const std::string& part) {
  const auto& all = theme.LevelParts.levelPartsAll;
  for (size_t i = 0; i < all.size(); ++i) {
    if (!all[i]) continue;
    const fs::path path(all[i]->path);
    if (all[i]->path == part || path.stem() == part || path.filename() == part ||
        path.string().ends_with("/" + part))
      return i;
  }
  throw std::runtime_error("theme '" + theme.themeName + "' has no level part '" + part + "'");
}

engine::SceneObject* TemplateOf(const ThemeDataDive& theme, const std::string& name) {
  for (const PooledObjects& pooled : theme.LevelParts.levelPartObjects)
    if (pooled.LevelPartObject && pooled.LevelPartObject->name() == name) return pooled.LevelPartObject.get();
  return nullptr;
}

// What a player sees of the part once everything in it has shown itself: growing lines grown
// and folded coin lines open.
void RevealDormantObjects(engine::SceneObject& root) {
  for (GrowingLine* line : root.GetComponentsInChildren<GrowingLine>(true)) line->StartGrowing();
  for (Coin_Folded* line : root.GetComponentsInChildren<Coin_Folded>(true)) line->Impacted();
}

// Birds start off-screen at the side; the picture shows them on the centre line of their row.
void CentreBirds(engine::SceneObject& root) {
  for (ObstacleBird* bird : root.GetComponentsInChildren<ObstacleBird>(true)) {
    engine::Transform& t = bird->sceneObject().transform();
    t.SetLocalPosition({0.0f, t.localPosition().y, t.localPosition().z});
  }
}

void Mark(SDL_Renderer* r, int x0, int y0, int x1, int y1, SDL_Color c) {
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  SDL_RenderDrawLine(r, x0, y0, x1, y1);
}

// Draws part `index` of the theme at `pixelsPerUnit` into a new picture.
Surface DrawPart(const ThemeDataDive& theme, size_t index, float pixelsPerUnit) {
  const StLevelPartCollection part = ParseLevelPart(*theme.LevelParts.levelPartsAll[index]);
  const float length = static_cast<float>(part.partLength);
  const int width = static_cast<int>(2.0f * kHalfWidth * pixelsPerUnit);
  const int height = static_cast<int>((length + 2.0f * kMargin) * pixelsPerUnit);
  std::vector<float> flightRows;  // birds cross the whole shaft along these
  Surface picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!picture) throw std::runtime_error(std::string("cannot make a picture: ") + SDL_GetError());
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(picture.get());
  if (!renderer) throw std::runtime_error(std::string("cannot draw: ") + SDL_GetError());
  {
    SdlTextCache text(renderer, kFont, kBoldFont);
    SdlRenderBackend backend(renderer, text);
    engine::Engine engine;
    engine.GetSystem<engine::RenderSystem>().SetBackend(&backend);
    engine::Application::SetScreenSize(width, height);
    const float centreY = -length / 2.0f;
    engine::SceneObject* camera = engine::SceneObject::Create("Camera");
    camera->transform().SetPosition({0.0f, centreY, -10.0f});
    camera->AddComponent<engine::Camera>()->orthographicSize = length / 2.0f + kMargin;
    if (theme.sky)
      engine::Instantiate(*theme.sky, engine::Vec3(0.0f, centreY, 5.0f), engine::Quat(1, 0, 0, 0));
    engine::SceneObject* root = engine::SceneObject::Create("Part");
    for (const LevelPartObject& placed : part.listOfLevelParts) {
      const engine::SceneObject* original = TemplateOf(theme, placed.instanceName);
      if (!original) throw std::runtime_error("'" + placed.instanceName + "' is not a template of the theme");
      if (!original->GetComponentsInChildren<ObstacleBird>(true).empty())
        flightRows.push_back(placed.position.y);
      engine::SceneObject* copy = engine::Instantiate(*original, &root->transform());
      copy->transform().SetLocalPosition({placed.position.x, placed.position.y, 0.0f});
      copy->transform().SetLocalRotation(engine::EulerDegrees(0.0f, 0.0f, placed.rotation));
    }
    engine.Step(1.0f / 60.0f);
    RevealDormantObjects(*root);
    engine.StepFrames(40, 1.0f / 60.0f);
    CentreBirds(*root);
    engine.Step(1.0f / 60.0f);
    engine.GetSystem<engine::RenderSystem>().SetBackend(nullptr);
  }
  // The part's length: its top and bottom edges, with a tick every 5 units down the left side.
  const auto toPixelY = [&](float y) { return static_cast<int>((kMargin - y) * pixelsPerUnit); };
  const SDL_Color edge{255, 255, 255, 255}, tick{255, 255, 255, 200}, pickup{255, 40, 200, 255};
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  for (int x = 0; x < width; x += 8) {
    Mark(renderer, x, toPixelY(0.0f), x + 4, toPixelY(0.0f), edge);
    Mark(renderer, x, toPixelY(-length), x + 4, toPixelY(-length), edge);
  }
  Mark(renderer, 2, toPixelY(0.0f), 2, toPixelY(-length), edge);
  for (int y = 0; y <= part.partLength; y += 5)
    Mark(renderer, 2, toPixelY(static_cast<float>(-y)), y % 10 == 0 ? 14 : 9,
         toPixelY(static_cast<float>(-y)), tick);
  // A bird's flight: a dotted line across the shaft.
  const SDL_Color flight{20, 20, 30, 160};
  for (const float row : flightRows)
    for (int x = 0; x < width; x += 6) Mark(renderer, x, toPixelY(row), x + 1, toPixelY(row), flight);
  // The pickup point: a cross in a square.
  const int px = static_cast<int>((part.specialPickupPoint.x + kHalfWidth) * pixelsPerUnit);
  const int py = toPixelY(part.specialPickupPoint.y);
  const int s = std::max(4, static_cast<int>(0.6f * pixelsPerUnit));
  Mark(renderer, px - s, py - s, px + s, py + s, pickup);
  Mark(renderer, px - s, py + s, px + s, py - s, pickup);
  SDL_SetRenderDrawColor(renderer, pickup.r, pickup.g, pickup.b, pickup.a);
  const SDL_Rect box{px - s, py - s, 2 * s + 1, 2 * s + 1};
  SDL_RenderDrawRect(renderer, &box);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  return picture;
}

void Save(SDL_Surface* picture, const std::string& path) {
  if (IMG_SavePNG(picture, path.c_str()) != 0)
    throw std::runtime_error("cannot write the picture " + path + ": " + IMG_GetError());
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "nimbora: %s\n", message.c_str());
  return 1;
}

}  // namespace

int RenderPartPicture(const AppOptions& options, const PartPictureRequest& request) {
  try {
    SdlSession sdl;
    engine::Engine loading;
    const ThemeDataDive theme = LoadTheme(options.contentDir, request.theme);
    const size_t index = FindPart(theme, request.part);
    Surface picture = DrawPart(theme, index, 24.0f);
    Save(picture.get(), request.out);
    std::printf("%s: %s, %d units long\n", request.out.c_str(),
                theme.LevelParts.levelPartsAll[index]->path.c_str(),
                ParseLevelPart(*theme.LevelParts.levelPartsAll[index]).partLength);
    return 0;
  } catch (const engine::ContentError& e) {
    return Fail(std::string("broken content: ") + e.what());
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}

int RenderPartSheet(const AppOptions& options, const PartPictureRequest& request) {
  try {
    SdlSession sdl;
    engine::Engine loading;
    const ThemeDataDive theme = LoadTheme(options.contentDir, request.theme);
    const std::vector<int>& counts = theme.LevelParts.countStageParts;
    constexpr float kScale = 8.0f;
    constexpr int kGap = 6;
    std::vector<std::vector<Surface>> rows;
    int sheetWidth = 0, sheetHeight = 0;
    for (size_t k = 0; k < counts.size(); ++k) {
      rows.emplace_back();
      int rowWidth = kGap, rowHeight = 0;
      for (int i = k == 0 ? 0 : counts[k - 1]; i < counts[k]; ++i) {
        rows.back().push_back(DrawPart(theme, static_cast<size_t>(i), kScale));
        rowWidth += rows.back().back()->w + kGap;
        rowHeight = std::max(rowHeight, rows.back().back()->h);
      }
      sheetWidth = std::max(sheetWidth, rowWidth);
      sheetHeight += rowHeight + kGap;
    }
    Surface sheet(
        SDL_CreateRGBSurfaceWithFormat(0, sheetWidth, sheetHeight + kGap, 32, SDL_PIXELFORMAT_RGBA32));
    if (!sheet) throw std::runtime_error(std::string("cannot make a picture: ") + SDL_GetError());
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 24, 24, 28, 255));
    int y = kGap;
    for (const std::vector<Surface>& row : rows) {
      int x = kGap, rowHeight = 0;
      for (const Surface& picture : row) {
        SDL_Rect at{x, y, picture->w, picture->h};
        SDL_BlitSurface(picture.get(), nullptr, sheet.get(), &at);
        x += picture->w + kGap;
        rowHeight = std::max(rowHeight, picture->h);
      }
      y += rowHeight + kGap;
    }
    Save(sheet.get(), request.out);
    std::printf("%s: %zu parts of %s in %zu stages\n", request.out.c_str(),
                theme.LevelParts.levelPartsAll.size(), theme.themeName.c_str(), counts.size());
    return 0;
  } catch (const engine::ContentError& e) {
    return Fail(std::string("broken content: ") + e.what());
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}

}  // namespace app
