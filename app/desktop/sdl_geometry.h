#pragma once
// Small drawing helpers over SDL's triangle geometry: colours, filled convex polygons and
// textured quads in window pixels.

#include <SDL.h>

#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace app {

SDL_Color ToSdlColor(const engine::Color& color);
engine::Color Multiply(const engine::Color& a, const engine::Color& b);

// The corners of one vector shape in its sprite's own units, in order around it.
std::vector<engine::Vec2> ShapeOutline(const engine::SpriteShape& shape);

// Fills a convex polygon (corners in order) in one colour, optionally textured by `uv`.
void FillPolygon(SDL_Renderer* renderer, const std::vector<engine::Vec2>& corners, const engine::Color& color,
                 SDL_Texture* texture = nullptr, const std::vector<engine::Vec2>* uv = nullptr);

// Fills the triangles `indices` (three corners each) of `points` in one colour.
void FillTriangles(SDL_Renderer* renderer, const std::vector<engine::Vec2>& points,
                   const std::vector<int>& indices, const engine::Color& color);

// Fills the quad a, b, c, d (in order around it) with colours per corner.
void FillQuad(SDL_Renderer* renderer, const engine::Vec2 (&corners)[4], const engine::Color (&colors)[4]);

}  // namespace app
