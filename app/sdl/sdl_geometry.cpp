#include "app/sdl/sdl_geometry.h"

#include <algorithm>

namespace app {
namespace {

Uint8 Channel(float v) {
  return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Vertex Vertex(const engine::Vec2& p, SDL_Color color, const engine::Vec2& uv = engine::Vec2(0.0f)) {
  return {{p.x, p.y}, color, {uv.x, uv.y}};
}

}  // namespace

SDL_Color ToSdlColor(const engine::Color& c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

engine::Color Multiply(const engine::Color& a, const engine::Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void FillPolygon(SDL_Renderer* renderer, std::vector<SDL_Vertex>& buffer,
                 std::span<const engine::Vec2> corners, const engine::Color& color, SDL_Texture* texture,
                 std::span<const engine::Vec2> uv) {
  if (corners.size() < 3) return;
  const SDL_Color c = ToSdlColor(color);
  if (c.a == 0) return;
  const auto uvAt = [&](size_t i) { return i < uv.size() ? uv[i] : engine::Vec2(0.0f); };
  buffer.clear();
  for (size_t i = 1; i + 1 < corners.size(); ++i) {
    buffer.push_back(Vertex(corners[0], c, uvAt(0)));
    buffer.push_back(Vertex(corners[i], c, uvAt(i)));
    buffer.push_back(Vertex(corners[i + 1], c, uvAt(i + 1)));
  }
  SDL_RenderGeometry(renderer, texture, buffer.data(), static_cast<int>(buffer.size()), nullptr, 0);
}

void DrawTriangles(SDL_Renderer* renderer, const std::vector<SDL_Vertex>& vertices,
                   std::span<const int> indices, bool opaque) {
  if (indices.empty() || vertices.empty()) return;
  if (opaque) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
  if (opaque) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void FillQuad(SDL_Renderer* renderer, const engine::Vec2 (&p)[4], const engine::Color (&colors)[4]) {
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = Vertex(p[i], ToSdlColor(colors[i]));
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
}

}  // namespace app
