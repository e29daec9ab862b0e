// Interface authored as content: a canvas with a button whose click listener names an operation
// in the scene, pressed and released through the scripted input source.

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/application.h"
#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"
#include "probes.h"
#include "support/temp_content.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class UiSceneTest : public ::testing::Test {
 protected:
  UiSceneTest() {
    Application::SetScreenSize(1080, 1920);
    Input::SetSource(input);
    content.Scene("Menu", R"({"objects": [
      {"name": "Score", "components": [{"type": "it.OperationProbe"}]},
      {"name": "Canvas", "layer": "UI",
       "components": [{"type": "Canvas", "fields": {"scaleMode": "ConstantPixelSize", "scaleFactor": 1}}],
       "children": [{"name": "Play", "layer": "UI", "position": [0, 0],
         "components": [
           {"type": "UiRect", "fields": {"sizeDelta": [200, 100]}},
           {"type": "Image"},
           {"type": "Button", "fields": {"onClick": [
             {"target": "Score", "component": "it.OperationProbe", "operation": "Add", "argument": 5}]}}]}]}
    ]})");
    SceneManager::Get().LoadScene("Menu");
    probe = SceneObject::Find("Score")->GetComponent<integration::OperationProbe>();
  }

  void PressAndRelease(Vec2 down, Vec2 up) {
    input->SetMousePosition(down);
    input->PressMouse();
    engine.Step(kFrame);
    input->SetMousePosition(up);
    engine.Step(kFrame);
    input->ReleaseMouse();
    engine.Step(kFrame);
  }

  test::TempContent content;
  Engine engine;
  std::shared_ptr<ScriptedInputSource> input = std::make_shared<ScriptedInputSource>();
  integration::OperationProbe* probe = nullptr;
};

}  // namespace

TEST_F(UiSceneTest, PressAndReleaseOverTheButtonRunsItsContentListener) {
  const Vec2 centre{540, 960};  // the button sits in the middle of the screen
  PressAndRelease(centre, centre + Vec2(50, 20));
  EXPECT_EQ(probe->total, 5);
}

TEST_F(UiSceneTest, APressThatLeavesTheButtonOrMissesItRunsNothing) {
  const Vec2 centre{540, 960};
  PressAndRelease(centre, {540, 300});  // released off the button
  PressAndRelease({100, 100}, centre);  // pressed off it
  EXPECT_EQ(probe->total, 0);
}
