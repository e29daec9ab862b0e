#pragma once
// What the engine hands a renderer each frame: the cameras by depth and the renderers in drawing
// order, back to front. The desktop front end draws it; the headless backend only keeps count.
// Pointers in a frame are valid until the next frame step.

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Renderer;

struct DrawItem {
  Renderer* renderer = nullptr;
  int sortingLayer = 0;  // position of its sorting layer from the back
  int sortingOrder = 0;
  uint64_t sequence = 0;  // when it was enabled: equal keys keep that order
};

struct RenderFrame {
  int64_t frameNumber = 0;
  std::vector<Camera*> cameras;  // lowest depth first
  std::vector<DrawItem> items;   // back to front
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Present(const RenderFrame& frame) = 0;
};

// Draws nothing: tests and the headless runner read the frame from the render system.
class HeadlessRenderBackend final : public RenderBackend {
 public:
  void Present(const RenderFrame& frame) override {
    ++m_framesPresented;
    m_lastItemCount = frame.items.size();
  }
  int64_t framesPresented() const { return m_framesPresented; }
  size_t lastItemCount() const { return m_lastItemCount; }

 private:
  int64_t m_framesPresented = 0;
  size_t m_lastItemCount = 0;
};

}  // namespace engine
