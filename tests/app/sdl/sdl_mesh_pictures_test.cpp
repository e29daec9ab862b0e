// Pictures of opaque meshes on SDL's software renderer: made the second frame a mesh draws the
// same, copied to exactly the triangles' pixels, and never made for what changes every frame.

#ifdef NIMBORA_DESKTOP

#include "app/sdl/sdl_mesh_pictures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using app::PixelAffine;
using app::SdlMeshPictures;
using engine::Vec2;

constexpr int kSize = 48;

// A software renderer over a small surface.
class SoftwareSurface {
 public:
  SoftwareSurface()
      : m_surface(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGB888)),
        m_renderer(m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr) {}
  ~SoftwareSurface() {
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
  }
  SDL_Renderer* renderer() const { return m_renderer; }

  void Clear() {
    SDL_SetRenderDrawColor(m_renderer, 20, 40, 60, 255);
    SDL_RenderClear(m_renderer);
  }
  std::vector<Uint32> Pixels() {
    SDL_RenderFlush(m_renderer);
    std::vector<Uint32> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
      std::memcpy(&pixels[static_cast<size_t>(y * kSize)],
                  static_cast<Uint8*>(m_surface->pixels) + y * m_surface->pitch, kSize * 4);
    // The byte above the colour is not part of the picture.
    for (Uint32& p : pixels) p &= 0xffffff;
    return pixels;
  }

 private:
  SDL_Surface* m_surface;
  SDL_Renderer* m_renderer;
};

// A notched shape of three colours, corners between pixels, through `toPixel`.
struct Mesh {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices{0, 1, 2, 0, 2, 3, 3, 2, 4};

  explicit Mesh(const PixelAffine& toPixel) {
    const Vec2 corners[5] = {{0.0f, 0.0f}, {20.3f, 1.6f}, {18.2f, 17.9f}, {2.7f, 19.4f}, {9.5f, 29.1f}};
    const SDL_Color colors[5] = {
        {250, 10, 10, 255}, {10, 250, 10, 255}, {10, 10, 250, 255}, {200, 200, 0, 255}, {0, 200, 200, 255}};
    for (int i = 0; i < 5; ++i) {
      const Vec2 p = toPixel(corners[i]);
      vertices.push_back({{p.x, p.y}, colors[i], {0.0f, 0.0f}});
    }
  }
  void DrawDirectly(SDL_Renderer* renderer) const {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }
};

int DifferingPixels(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
  int differing = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) differing += a[i] != b[i] ? 1 : 0;
  return differing;
}

PixelAffine At(Vec2 origin, Vec2 x = {1.0f, 0.0f}, Vec2 y = {0.0f, 1.0f}) {
  return {origin, x, y};
}

SdlMeshPictures::Look LookOf(const PixelAffine& toPixel) {
  SdlMeshPictures::Look look;
  look.mesh = 7;
  look.x = toPixel.x;
  look.y = toPixel.y;
  return look;
}

class MeshPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!window.renderer()) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
    pictures.SetLimits(kSize * kSize, kSize * kSize);
  }

  // What the window shows after drawing the mesh through the pictures, as the renderer's caller
  // does (triangles when no picture is copied); whether a picture was copied.
  bool Frame(const PixelAffine& toPixel, std::vector<Uint32>* shown = nullptr) {
    window.Clear();
    const Mesh mesh(toPixel);
    const bool copied = pictures.Draw(LookOf(toPixel), toPixel, mesh.vertices, mesh.indices);
    if (!copied) mesh.DrawDirectly(window.renderer());
    if (shown) *shown = window.Pixels();
    pictures.EndFrame();
    return copied;
  }
  std::vector<Uint32> Direct(const PixelAffine& toPixel) {
    window.Clear();
    Mesh(toPixel).DrawDirectly(window.renderer());
    return window.Pixels();
  }

  SoftwareSurface window;
  SdlMeshPictures pictures{window.renderer()};
};

TEST_F(MeshPictures, APictureIsMadeTheSecondFrameAndShowsTheTrianglesOwnPixels) {
  const PixelAffine placed = At({5.4f, 6.8f});
  std::vector<Uint32> shown;
  EXPECT_FALSE(Frame(placed));
  EXPECT_EQ(pictures.pictures(), 0u);
  EXPECT_TRUE(Frame(placed, &shown));
  EXPECT_EQ(pictures.pictures(), 1u);
  EXPECT_EQ(DifferingPixels(shown, Direct(placed)), 0);
  // Moved by whole pixels it is still the triangles' pixels there.
  const PixelAffine moved = At({5.4f + 9.0f, 6.8f + 4.0f});
  EXPECT_TRUE(Frame(moved, &shown));
  EXPECT_EQ(DifferingPixels(shown, Direct(moved)), 0);
  EXPECT_GT(DifferingPixels(shown, Direct(placed)), 100);
}

TEST_F(MeshPictures, WhatTurnsEveryFrameIsDrawnAsTrianglesAndGetsNoPicture) {
  for (int i = 0; i < 5; ++i) {
    const float turn = 0.1f * static_cast<float>(i);
    const PixelAffine turned =
        At({20.0f, 10.0f}, {std::cos(turn), std::sin(turn)}, {-std::sin(turn), std::cos(turn)});
    EXPECT_FALSE(Frame(turned)) << i;
  }
  EXPECT_EQ(pictures.pictures(), 0u);
}

TEST_F(MeshPictures, AMeshLargerThanAllowedIsDrawnAsTriangles) {
  pictures.SetLimits(100, kSize * kSize);
  const PixelAffine placed = At({3.0f, 3.0f});
  EXPECT_FALSE(Frame(placed));
  EXPECT_FALSE(Frame(placed));
  EXPECT_EQ(pictures.pictures(), 0u);
}

TEST_F(MeshPictures, NewPicturesBeyondAFramesShareWaitForALaterFrame) {
  pictures.SetLimits(kSize * kSize, 1);  // the first picture of a frame uses up its share
  const auto draw = [&](uint64_t mesh, const PixelAffine& toPixel) {
    SdlMeshPictures::Look look = LookOf(toPixel);
    look.mesh = mesh;
    return pictures.Draw(look, toPixel, Mesh(toPixel).vertices, Mesh(toPixel).indices);
  };
  const PixelAffine left = At({1.0f, 1.0f}), right = At({24.0f, 12.0f});
  EXPECT_FALSE(draw(1, left));
  EXPECT_FALSE(draw(2, right));
  pictures.EndFrame();
  EXPECT_TRUE(draw(1, left));
  EXPECT_FALSE(draw(2, right));
  pictures.EndFrame();
  EXPECT_EQ(pictures.pictures(), 1u);
  EXPECT_TRUE(draw(1, left));
  EXPECT_TRUE(draw(2, right));
  EXPECT_EQ(pictures.pictures(), 2u);
}

TEST_F(MeshPictures, APictureNoLongerDrawnIsFreedAndMadeAgainWhenNeeded) {
  const PixelAffine placed = At({4.0f, 4.0f});
  Frame(placed);
  ASSERT_TRUE(Frame(placed));
  for (int i = 0; i < 200; ++i) pictures.EndFrame();
  EXPECT_EQ(pictures.pictures(), 0u);
  EXPECT_FALSE(Frame(placed));
  std::vector<Uint32> shown;
  EXPECT_TRUE(Frame(placed, &shown));
  EXPECT_EQ(DifferingPixels(shown, Direct(placed)), 0);
}

}  // namespace

#endif  // NIMBORA_DESKTOP
