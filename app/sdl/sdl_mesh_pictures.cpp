#include "app/sdl/sdl_mesh_pictures.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

namespace app {
namespace {

// A picture not drawn for this many frames is freed: long enough to outlast a short absence (a
// rock off screen between two stages), short enough not to keep a whole level's worth.
constexpr int64_t kKeepFrames = 60;

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

// The renderer puts a vertex on the whole pixel its position truncates to: the picture's corners are
// put on the same pixels, so that a picture copied where it was made is the triangles' own pixels.
SDL_Point Pixel(const SDL_FPoint& p) {
  return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

}  // namespace

size_t SdlMeshPictures::LookHash::operator()(const Look& look) const {
  uint64_t h = Mix(look.mesh, look.flat ? 1 : 0);
  for (const float v : {look.tint.r, look.tint.g, look.tint.b, look.tint.a, look.x.x, look.x.y, look.y.x,
                        look.y.y, look.phase.x, look.phase.y})
    h = Mix(h, std::bit_cast<uint32_t>(v));
  return static_cast<size_t>(h);
}

SdlMeshPictures::~SdlMeshPictures() {
  for (auto& [look, picture] : m_pictures)
    if (picture.texture) SDL_DestroyTexture(picture.texture);
}

size_t SdlMeshPictures::pictures() const {
  return static_cast<size_t>(std::count_if(m_pictures.begin(), m_pictures.end(),
                                           [](const auto& item) { return item.second.texture; }));
}

bool SdlMeshPictures::Draw(const Look& look, const PixelAffine& toPixel,
                           const std::vector<SDL_Vertex>& vertices, std::span<const int> indices) {
  auto [found, first] = m_pictures.try_emplace(look);
  Picture& picture = found->second;
  const bool drawnJustBefore = !first && picture.lastFrame >= m_frame - 1;
  picture.lastFrame = m_frame;
  if (picture.refused) return false;
  if (!picture.texture && m_madeThisFrame > 0 && m_madeThisFrame >= m_pixelsPerFrame) return false;
  if (!picture.texture) {
    if (!drawnJustBefore || !Make(picture, vertices, indices)) return false;
    picture.anchor = toPixel.origin;
  }
  const engine::Vec2 moved = toPixel.origin - picture.anchor;
  const SDL_Rect to{picture.placed.x + static_cast<int>(std::lround(moved.x)),
                    picture.placed.y + static_cast<int>(std::lround(moved.y)), picture.placed.w,
                    picture.placed.h};
  SDL_RenderCopy(m_renderer, picture.texture, nullptr, &to);
  return true;
}

bool SdlMeshPictures::Make(Picture& picture, const std::vector<SDL_Vertex>& vertices,
                           std::span<const int> indices) {
  SDL_Point lo{INT_MAX, INT_MAX}, hi{INT_MIN, INT_MIN};
  for (const int i : indices) {
    const SDL_Point p = Pixel(vertices[static_cast<size_t>(i)].position);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(m_renderer, &info);
  const int w = hi.x - lo.x, h = hi.y - lo.y;
  picture.refused = indices.empty() || w <= 0 || h <= 0 || static_cast<int64_t>(w) * h > m_maxPixels ||
                    (info.max_texture_width > 0 && w > info.max_texture_width) ||
                    (info.max_texture_height > 0 && h > info.max_texture_height);
  if (picture.refused) return false;
  m_madeThisFrame += static_cast<int64_t>(w) * h;
  picture.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_Texture* const window = SDL_GetRenderTarget(m_renderer);
  if (!picture.texture || SDL_SetRenderTarget(m_renderer, picture.texture) != 0) {
    if (picture.texture) SDL_DestroyTexture(picture.texture);
    picture.texture = nullptr;
    picture.refused = true;
    return false;
  }
  SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
  SDL_RenderClear(m_renderer);
  m_shifted.assign(vertices.begin(), vertices.end());
  for (SDL_Vertex& v : m_shifted) {
    const SDL_Point p = Pixel(v.position);
    v.position = {static_cast<float>(p.x - lo.x), static_cast<float>(p.y - lo.y)};
  }
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(m_renderer, nullptr, m_shifted.data(), static_cast<int>(m_shifted.size()),
                     indices.data(), static_cast<int>(indices.size()));
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(m_renderer, window);
  picture.placed = {lo.x, lo.y, w, h};
  return true;
}

void SdlMeshPictures::EndFrame() {
  ++m_frame;
  m_madeThisFrame = 0;
  std::erase_if(m_pictures, [this](auto& item) {
    const Picture& picture = item.second;
    const int64_t keep = picture.texture ? kKeepFrames : 1;
    if (picture.lastFrame >= m_frame - keep) return false;
    if (picture.texture) SDL_DestroyTexture(picture.texture);
    return true;
  });
}

}  // namespace app
