#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace engine {

float RenderSystem::GetGlobalFloat(int id) const {
  auto it = m_globals.find(id);
  // Looks up with find, so reading an unset id adds no entry.
  return it == m_globals.end() ? 0.0f : it->second;
}

namespace {

bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
  return a.sequence < b.sequence;
}

DrawItem ItemOf(Renderer& renderer, uint64_t sequence) {
  return {&renderer, renderer.SortingLayerIndex(), renderer.sortingOrder, sequence};
}

}  // namespace

void RenderSystem::Reserve(size_t renderers, size_t effects) {
  m_sorted.reserve(renderers);
  m_frame.items.reserve(renderers);
  m_effects.reserve(effects);
  m_effectsScratch.reserve(effects);
}

void RenderSystem::Register(Renderer& renderer) {
  // Put where it draws now; the frame checks the order again, as sorting keys may change.
  const DrawItem item = ItemOf(renderer, m_nextSequence++);
  m_sorted.insert(std::upper_bound(m_sorted.begin(), m_sorted.end(), item, DrawsBefore), item);
}

void RenderSystem::Unregister(Renderer& renderer) {
  std::erase_if(m_sorted, [&](const DrawItem& d) { return d.renderer == &renderer; });
  std::erase_if(m_frame.items, [&](const DrawItem& d) { return d.renderer == &renderer; });
}

void RenderSystem::Register(Camera& camera) {
  m_cameras.push_back(&camera);
}

void RenderSystem::Unregister(Camera& camera) {
  std::erase(m_cameras, &camera);
  std::erase(m_frame.cameras, &camera);
}

void RenderSystem::Register(ParticleSystem& effect) {
  m_effects.push_back(&effect);
}

void RenderSystem::Unregister(ParticleSystem& effect) {
  std::erase(m_effects, &effect);
  // The slot is nulled, not erased, so the index loop in AfterUpdate neither skips an effect nor
  // runs one twice.
  std::replace(m_effectsScratch.begin(), m_effectsScratch.end(), &effect,
               static_cast<ParticleSystem*>(nullptr));
}

void RenderSystem::AfterUpdate(float dt) {
  // Careful: an effect may be switched off while others step (it is then nulled in the scratch list).
  m_effectsScratch.assign(m_effects.begin(), m_effects.end());
  for (size_t i = 0; i < m_effectsScratch.size(); ++i) {
    if (ParticleSystem* effect = m_effectsScratch[i])
      effect->Simulate(effect->main.useUnscaledTime ? Time::UnscaledDeltaTime() : dt);
  }
  m_effectsScratch.clear();
}

void RenderSystem::BuildFrame() {
  m_frame.frameNumber = Time::FrameCount();
  m_frame.cameras.assign(m_cameras.begin(), m_cameras.end());
  // Insertion sort: a handful of cameras, and equal depths keep their enable order.
  auto& cams = m_frame.cameras;
  for (size_t i = 1; i < cams.size(); ++i)
    for (size_t j = i; j > 0 && cams[j]->depth < cams[j - 1]->depth; --j) std::swap(cams[j], cams[j - 1]);
  // The draw order is kept from frame to frame and only sorted again when a key changed it;
  // the keys order every item strictly (the sequence last), so the result is the same either way.
  for (DrawItem& item : m_sorted) item = ItemOf(*item.renderer, item.sequence);
  if (!std::is_sorted(m_sorted.begin(), m_sorted.end(), DrawsBefore))
    std::sort(m_sorted.begin(), m_sorted.end(), DrawsBefore);
  m_frame.items.assign(m_sorted.begin(), m_sorted.end());
}

void RenderSystem::AfterLateUpdate(float) {
  BuildFrame();
  m_backend->Present(m_frame);
}

}  // namespace engine
