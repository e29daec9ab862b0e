#pragma once
// A world with a 1080 x 1920 screen, one canvas at one pixel per unit and scripted input, plus
// helpers that build anchored elements and press, drag and release the mouse over frames.

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    engine::Application::SetScreenSize(1080, 1920);
    engine::Input::SetSource(input);
    canvasObject = engine::SceneObject::Create("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
  }
  ~UiFixture() override { engine::Application::SetScreenSize(1080, 1920); }

  // An element under parent (the canvas when null) with anchors at one point.
  engine::UiRect* Element(const char* name, engine::SceneObject* parent, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f}) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->transform().SetParent(&(parent ? parent : canvasObject)->transform(), false);
    auto* r = o->AddComponent<engine::UiRect>();
    r->anchorMin = r->anchorMax = anchor;
    r->pivot = pivot;
    r->sizeDelta = size;
    r->SetAnchoredPosition(position);
    return r;
  }
  // The same with an image, so that presses hit it.
  engine::UiRect* Panel(const char* name, engine::SceneObject* parent, engine::Vec2 anchor,
                        engine::Vec2 position, engine::Vec2 size) {
    engine::UiRect* r = Element(name, parent, anchor, position, size);
    r->sceneObject().AddComponent<engine::Image>();
    return r;
  }

  void Tap(engine::Vec2 at) {
    input->SetMousePosition(at);
    input->PressMouse();
    engine.Step(kFrame);
    input->ReleaseMouse();
    engine.Step(kFrame);
  }
  // Presses at from, moves in steps frame by frame to to, and releases there.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 5) {
    input->SetMousePosition(from);
    input->PressMouse();
    engine.Step(kFrame);
    for (int i = 1; i <= steps; ++i) {
      input->SetMousePosition(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      engine.Step(kFrame);
    }
    input->ReleaseMouse();
    engine.Step(kFrame);
  }
  engine::UiSystem& ui() { return engine.GetSystem<engine::UiSystem>(); }

  static constexpr float kFrame = 1.0f / 60.0f;
  engine::Engine engine;
  std::shared_ptr<engine::ScriptedInputSource> input = std::make_shared<engine::ScriptedInputSource>();
  engine::SceneObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
};
