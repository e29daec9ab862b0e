#include "app/desktop/sdl_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {
namespace {

Uint8 Channel(float v) {
  // Adding 0.5 rounds to the nearest step instead of truncating: 0.5 gives 127.5 + 0.5 = 128.
  return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Vertex Vertex(const engine::Vec2& p, SDL_Color color, const engine::Vec2& uv = engine::Vec2(0.0f)) {
  return {{p.x, p.y}, color, {uv.x, uv.y}};
}

constexpr int kCircleSegments = 40;

}  // namespace

std::vector<engine::Vec2> ShapeOutline(const engine::SpriteShape& shape) {
  switch (shape.kind) {
    case engine::SpriteShape::Kind::Polygon:
      return shape.points;
    case engine::SpriteShape::Kind::Rectangle: {
      const engine::Vec2 h = shape.size * 0.5f;
      return {shape.center + engine::Vec2(-h.x, -h.y), shape.center + engine::Vec2(h.x, -h.y),
              shape.center + engine::Vec2(h.x, h.y), shape.center + engine::Vec2(-h.x, h.y)};
    }
    case engine::SpriteShape::Kind::Circle: {
      std::vector<engine::Vec2> points;
      for (int i = 0; i < kCircleSegments; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSegments;
        points.push_back(shape.center + shape.radius * engine::Vec2(std::cos(a), std::sin(a)));
      }
      return points;
    }
  }
  return {};
}

SDL_Color ToSdlColor(const engine::Color& c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

engine::Color Multiply(const engine::Color& a, const engine::Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void FillPolygon(SDL_Renderer* renderer, const std::vector<engine::Vec2>& corners, const engine::Color& color,
                 SDL_Texture* texture, const std::vector<engine::Vec2>* uv) {
  if (corners.size() < 3) return;
  const SDL_Color c = ToSdlColor(color);
  if (c.a == 0) return;
  const auto uvAt = [&](size_t i) { return uv && i < uv->size() ? (*uv)[i] : engine::Vec2(0.0f); };
  std::vector<SDL_Vertex> vertices;
  vertices.reserve((corners.size() - 2) * 3);
  for (size_t i = 1; i + 1 < corners.size(); ++i) {
    vertices.push_back(Vertex(corners[0], c, uvAt(0)));
    vertices.push_back(Vertex(corners[i], c, uvAt(i)));
    vertices.push_back(Vertex(corners[i + 1], c, uvAt(i + 1)));
  }
  SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void FillTriangles(SDL_Renderer* renderer, const std::vector<engine::Vec2>& points,
                   const std::vector<int>& indices, const engine::Color& color) {
  const SDL_Color c = ToSdlColor(color);
  if (c.a == 0 || indices.empty()) return;
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(points.size());
  for (const engine::Vec2& p : points) vertices.push_back(Vertex(p, c));
  SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void FillQuad(SDL_Renderer* renderer, const engine::Vec2 (&p)[4], const engine::Color (&colors)[4]) {
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = Vertex(p[i], ToSdlColor(colors[i]));
  // The quad is split along the diagonal from corner 0 to corner 2, and the corner colours are
  // interpolated within each half.
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
}

}  // namespace app
