#pragma once
// The render system: keeps the enabled cameras, renderers and particle effects, steps the
// effects after Update, and after LateUpdate orders everything for drawing and hands the frame
// to the backend. It also holds the global shader values.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render_backend.h"

namespace engine {

class Camera;
class Renderer;
class ParticleSystem;

class RenderSystem final : public EngineSystem {
 public:
  void AfterUpdate(float dt) override;
  void AfterLateUpdate(float dt) override;

  // The backend that draws; null goes back to the headless one. Not owned.
  void SetBackend(RenderBackend* backend) { m_backend = backend ? backend : &m_headless; }
  HeadlessRenderBackend& headless() { return m_headless; }
  // The last frame handed to the backend (renderers removed since are taken out).
  const RenderFrame& frame() const { return m_frame; }
  // Orders the current renderers now, as the next frame will.
  void BuildFrame();

  void SetGlobalFloat(int id, float value) { m_globals[id] = value; }
  float GetGlobalFloat(int id) const;
  const std::unordered_map<int, float>& globalFloats() const { return m_globals; }

  // Room for this many renderers and particle effects enabled at once (a loader counts what
  // its content holds), so that enabling them and ordering the frame allocate nothing.
  void Reserve(size_t renderers, size_t effects);

  void Register(Renderer& renderer);
  void Unregister(Renderer& renderer);
  void Register(Camera& camera);
  void Unregister(Camera& camera);
  // The enabled cameras in the order they were enabled.
  const std::vector<Camera*>& enabledCameras() const { return m_cameras; }
  void Register(ParticleSystem& effect);
  void Unregister(ParticleSystem& effect);

 private:
  std::vector<DrawItem> m_sorted;  // every enabled renderer, in the order of the last frame
  std::vector<Camera*> m_cameras;
  std::vector<ParticleSystem*> m_effects;
  std::vector<ParticleSystem*> m_effectsScratch;
  uint64_t m_nextSequence = 1;
  RenderFrame m_frame;
  HeadlessRenderBackend m_headless;
  RenderBackend* m_backend = &m_headless;
  std::unordered_map<int, float> m_globals;
};

}  // namespace engine
