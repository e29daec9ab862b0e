// The window's drawing on SDL's software renderer keeps what stays the same in pictures (the
// backdrop, opaque meshes, tinted labels). Drawn side by side with the same drawing without them,
// the shipped game must look the same frame after frame, through the loadout and into a run.

#ifdef NIMBORA_DESKTOP

#include "app/sdl/sdl_render_backend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/render_system.h"
#include "integration/shipped_game_fixture.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// One drawing of the game into its own software surface.
struct Drawing {
  explicit Drawing(bool keepPictures)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888)),
        renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr),
        text(renderer, kFont, kBoldFont),
        backend(renderer, text, keepPictures) {}
  ~Drawing() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  const Uint8* Pixel(int x, int y) const {
    return static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
  }

  SDL_Surface* surface;
  SDL_Renderer* renderer;
  app::SdlTextCache text;
  app::SdlRenderBackend backend;
};

// Hands every frame to both drawings.
struct BothDrawings final : engine::RenderBackend {
  void Present(const engine::RenderFrame& frame) override {
    kept.backend.Present(frame);
    plain.backend.Present(frame);
    SDL_RenderFlush(kept.renderer);
    SDL_RenderFlush(plain.renderer);
  }
  Drawing kept{true}, plain{false};
};

int Difference(const Uint8* a, const Uint8* b) {
  return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

// The pixels of `kept` that no pixel of `plain` at most `reach` away comes within `tolerance` of:
// a copy moved by less than a pixel shows its edges a pixel off, a stale or misplaced one shows
// colours that are nowhere near.
int Strays(const Drawing& kept, const Drawing& plain, int reach, int tolerance) {
  int strays = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      bool near = false;
      for (int dy = -reach; dy <= reach && !near; ++dy)
        for (int dx = -reach; dx <= reach && !near; ++dx) {
          const int px = std::clamp(x + dx, 0, kWidth - 1), py = std::clamp(y + dy, 0, kHeight - 1);
          near = Difference(kept.Pixel(x, y), plain.Pixel(px, py)) <= tolerance;
        }
      strays += near ? 0 : 1;
    }
  return strays;
}

class WindowDrawing : public ShippedGameTest {
 protected:
  void SetUp() override {
    ShippedGameTest::SetUp();
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no font " << kFont;
    TTF_Init();
    drawings = std::make_unique<BothDrawings>();
    if (!drawings->kept.renderer || !drawings->plain.renderer) GTEST_SKIP() << SDL_GetError();
  }
  void TearDown() override {
    if (drawings) engine.GetSystem<engine::RenderSystem>().SetBackend(nullptr);
    drawings.reset();
    TTF_Quit();
    ShippedGameTest::TearDown();
  }

  std::unique_ptr<BothDrawings> drawings;
};

TEST_F(WindowDrawing, PicturesShowTheSameGameAsTheTrianglesFromTheLoadoutIntoARun) {
  BootToLoadout();
  engine.GetSystem<engine::RenderSystem>().SetBackend(drawings.get());
  const Drawing& kept = drawings->kept;
  const Drawing& plain = drawings->plain;
  // The loadout stands still: the copies are the triangles' own pixels; only the tinted labels'
  // soft edges may round a few levels apart.
  for (int frame = 0; frame < 20; ++frame) {
    engine.Step(kFrame);
    EXPECT_EQ(Strays(kept, plain, 0, 6), 0) << "loadout frame " << frame;
  }
  // Everything behind the character comes from the backdrop.
  EXPECT_GT(kept.backend.backdropDraws(), 2u);
  // Into a run: the sky is made again with what changed, the walls scroll as moving pictures. A
  // moving picture lands on the nearest whole pixel, while the renderer truncates each corner
  // towards zero, a pixel the other way for corners left of or above the window: its edges may
  // lie up to two pixels from the triangles', and a stripe thinner than a pixel shows as a row of
  // pixels or none. A few such strays, never a misplaced or stale thing.
  StartRun();
  for (int frame = 0; frame < 240; ++frame) {
    engine.Step(kFrame);
    if (frame % 20 == 0) {
      EXPECT_LT(Strays(kept, plain, 2, 6), kWidth * kHeight / 2000) << "run frame " << frame;
    }
  }
  EXPECT_GT(kept.backend.backdropDraws(), 0u);
  EXPECT_GT(kept.backend.meshPictures(), 0u);
}

}  // namespace

#endif  // NIMBORA_DESKTOP
