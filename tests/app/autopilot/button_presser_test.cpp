// The button helper taps a button the way a finger would, and refuses what it cannot press.

#include "app/autopilot/button_presser.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "../../engine/ui/ui_fixture.h"
#include "engine/ui/button.h"

namespace {

class ButtonPresserTest : public UiFixture {
 protected:
  // "start" lies under Menu so that it can also be pressed by its path, while "run again" and
  // "label" have no parent given. The label gets no button on purpose: it is the object that
  // exists but cannot be pressed.
  ButtonPresserTest() {
    engine::UiRect* menu = Element("Menu", nullptr, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    engine::UiRect* start = Panel("start", &menu->sceneObject(), {0.5f, 0.2f}, {0, 0}, {300, 100});
    start->sceneObject().AddComponent<engine::Button>()->onClick.AddListener([this] { ++startClicks; });
    engine::UiRect* again = Panel("run again", nullptr, {0.8f, 0.8f}, {0, 0}, {200, 100});
    again->sceneObject().AddComponent<engine::Button>()->onClick.AddListener([this] { ++againClicks; });
    Panel("label", nullptr, {0.2f, 0.8f}, {0, 0}, {200, 100});
  }
  // A whole tap takes two frames. Press puts the finger down and the first step shows it to the
  // UI; Update lifts it and the second step delivers the click.
  void Tap(const char* name) {
    presser.Press(name);
    engine.Step(kFrame);
    presser.Update();
    engine.Step(kFrame);
  }
  autopilot::ButtonPresser presser{*input};
  int startClicks = 0;
  int againClicks = 0;
};

}  // namespace

TEST_F(ButtonPresserTest, ATapByNameOrPathClicksThatButtonOnly) {
  Tap("start");
  EXPECT_EQ(startClicks, 1);
  EXPECT_EQ(againClicks, 0);
  // The full path reaches the same button as the bare name, so its count goes from 1 to 2.
  Tap("Canvas/Menu/start");
  Tap("run again");
  EXPECT_EQ(startClicks, 2);
  EXPECT_EQ(againClicks, 1);
  EXPECT_FALSE(presser.Pressing());
}

TEST_F(ButtonPresserTest, TheClickComesWhenTheFingerLifts) {
  presser.Press("start");
  engine.Step(kFrame);
  EXPECT_TRUE(presser.Pressing());
  EXPECT_EQ(startClicks, 0);
  // Until this call the finger is still down, which is why the frame before it counted no click.
  presser.Update();
  engine.Step(kFrame);
  EXPECT_EQ(startClicks, 1);
}

TEST_F(ButtonPresserTest, AMissingOrHiddenButtonOrAnObjectWithoutOneIsRefused) {
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"second chance", "No active object \"second chance\" in the open scenes to press"},
      {"label", "Object \"label\" holds no button"},
      {"Canvas/Menu/stop", "No active object \"Canvas/Menu/stop\" in the open scenes to press"},
  };
  for (const auto& c : cases) {
    try {
      presser.Press(c.name);
      // Reached only when Press did not throw.
      ADD_FAILURE() << c.name << " was pressed";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    // A refused press must leave no finger down, or the next case would start in the middle of a
    // tap.
    EXPECT_FALSE(presser.Pressing());
  }
  // The button still exists but is inactive, and is refused like a missing one. The extra frame
  // shows that no click arrives late.
  engine::SceneObject::Find("run again")->SetActive(false);
  EXPECT_THROW(presser.Press("run again"), std::runtime_error);
  engine.Step(kFrame);
  EXPECT_EQ(againClicks, 0);
}
