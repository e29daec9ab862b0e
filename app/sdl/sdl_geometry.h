#pragma once
// Small drawing helpers over SDL's triangle geometry: colours, filled convex polygons, meshes of
// triangles and quads in window pixels. Each draws from a vertex buffer the caller keeps, so a
// frame allocates nothing once the buffer has grown.

#include <SDL.h>

#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace app {

SDL_Color ToSdlColor(const engine::Color& color);
engine::Color Multiply(const engine::Color& a, const engine::Color& b);

// Fills a convex polygon (corners in order) in one colour, optionally textured by `uv`.
void FillPolygon(SDL_Renderer* renderer, std::vector<SDL_Vertex>& buffer,
                 std::span<const engine::Vec2> corners, const engine::Color& color,
                 SDL_Texture* texture = nullptr, std::span<const engine::Vec2> uv = {});

// Draws the triangles `indices` of `vertices`. Opaque geometry is drawn without blending, which
// the software renderer fills several times faster.
void DrawTriangles(SDL_Renderer* renderer, const std::vector<SDL_Vertex>& vertices,
                   std::span<const int> indices, bool opaque);

// Fills the quad a, b, c, d (in order around it) with colours per corner.
void FillQuad(SDL_Renderer* renderer, const engine::Vec2 (&corners)[4], const engine::Color (&colors)[4]);

}  // namespace app
