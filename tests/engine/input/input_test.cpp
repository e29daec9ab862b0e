#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/scripted_input_source.h"
#include "engine/reflect/type_registry.h"

using namespace engine;

namespace {

// Counts back-key presses the way game code reads them: in Update.
class BackKeyCounter : public Component {
  NIMBORA_COMPONENT(BackKeyCounter)
 public:
  int downs = 0;
  int ups = 0;
  void Update() override {
    // Adds one for every frame in which the edge reads true, so an edge lasting two frames would
    // count twice.
    downs += Input::GetKeyDown(KeyCode::Escape) ? 1 : 0;
    ups += Input::GetKeyUp(KeyCode::Escape) ? 1 : 0;
  }
};

}  // namespace

NIMBORA_REGISTER_LOCAL_COMPONENT(BackKeyCounter, "test.BackKeyCounter", engine::Component)

class InputTest : public ::testing::Test {
 protected:
  // The member initialisers have already run here, so the engine exists and source is not null.
  InputTest() { Input::SetSource(source); }
  Engine engine;
  std::shared_ptr<ScriptedInputSource> source = std::make_shared<ScriptedInputSource>();
};

// Six frames in all: the press, three held, the release and one after it. The held state spans
// four of them, yet the component must count one down and one up.
TEST_F(InputTest, KeyDownAndUpLastExactlyOneFrame) {
  auto* counter = SceneObject::Create("Counter")->AddComponent<BackKeyCounter>();
  source->PressKey(KeyCode::Escape);
  engine.Step(0.02f);
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  engine.StepFrames(3, 0.02f);
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  source->ReleaseKey(KeyCode::Escape);
  engine.Step(0.02f);
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  engine.Step(0.02f);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_EQ(counter->downs, 1);
  EXPECT_EQ(counter->ups, 1);
}

// The key is up before and after this frame, so comparing the held state of two frames would miss
// the tap. Both edges must read true while GetKey reads false.
TEST_F(InputTest, KeyTappedBetweenFramesGoesDownAndUpInOneFrame) {
  source->TapKey(KeyCode::Escape);
  engine.Step(0.02f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  engine.Step(0.02f);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

// A button is held while its key or the source's own report holds it, and its edges come from that
// combined state. Here the key starts the press, the source joins in, the key lets go without
// ending it, and the source's release gives the up edge.
TEST_F(InputTest, NamedButtonFollowsItsKeyAndTheSourcesOwnReport) {
  source->PressKey(KeyCode::Space);
  engine.Step(0.02f);
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  source->SetButton("Jump", true);  // a gamepad holds it too: no second press
  engine.Step(0.02f);
  EXPECT_TRUE(Input::GetButton("Jump"));
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
  source->ReleaseKey(KeyCode::Space);
  engine.Step(0.02f);
  EXPECT_TRUE(Input::GetButton("Jump"));
  source->SetButton("Jump", false);
  engine.Step(0.02f);
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  EXPECT_FALSE(Input::GetButton("Jump"));

  // "Jump" worked without a binding made here; a new name is tied to its key first.
  Input::BindButton("Boost", KeyCode::B);
  source->PressKey(KeyCode::B);
  engine.Step(0.02f);
  EXPECT_TRUE(Input::GetButtonDown("Boost"));
  EXPECT_FALSE(Input::GetButton("Unknown"));
}

// Each finger follows its own touch of the frame before, whatever the order the device lists them in.
TEST_F(InputTest, SeveralFingersEachKeepTheirOwnPhase) {
  source->TouchDown(5, {10, 10});
  source->TouchDown(2, {20, 20});
  engine.Step(0.02f);
  source->TouchDown(9, {90, 90});  // listed after 5 and 2, with an id between and above theirs
  source->TouchMove(2, {25, 20});
  source->TouchUp(5);
  engine.Step(0.02f);
  struct Seen {
    int finger;
    TouchPhase phase;
    Vec2 delta;
  };
  const Seen expected[] = {
      {2, TouchPhase::Moved, Vec2(5, 0)}, {9, TouchPhase::Began, Vec2(0)}, {5, TouchPhase::Ended, Vec2(0)}};
  ASSERT_EQ(Input::touchCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Input::GetTouch(i).fingerId, expected[i].finger) << i;
    EXPECT_EQ(Input::GetTouch(i).phase, expected[i].phase) << i;
    EXPECT_EQ(Input::GetTouch(i).deltaPosition, expected[i].delta) << i;
  }
  engine.Step(0.02f);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, TouchesCarryTheirPhasesAndMovement) {
  // The finger id is 7, but GetTouch takes an index from 0 to touchCount() - 1, so this touch is
  // read as number 0.
  source->TouchDown(7, {100, 200});
  engine.Step(0.02f);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  engine.Step(0.02f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  source->TouchMove(7, {130, 190});
  engine.Step(0.02f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // Movement since the previous frame: 130 - 100 = 30 and 190 - 200 = -10.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(30, -10));

  source->TouchUp(7);
  engine.Step(0.02f);
  // A lifted finger stays in the list for one more frame, with phase Ended and its last position,
  // so that game code can react to the release.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(130, 190));
  engine.Step(0.02f);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TouchIndexOutOfRangeIsAnErrorNotACrash) {
  LogCapture log;
  engine.Step(0.02f);
  const Touch touch = Input::GetTouch(2);
  EXPECT_EQ(touch.phase, TouchPhase::Ended);
  // Comparing the whole list also proves that the bad index logs one error and no more.
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (std::vector<std::string>{"Touch index 2 is out of range (0 touches)"}));
}

TEST_F(InputTest, AccelerationAndMouseComeFromTheSource) {
  engine.Step(0.02f);
  EXPECT_EQ(Input::acceleration(), Vec3(0, 0, -1));  // at rest, lying flat
  source->SetAcceleration({0.25f, -0.5f, -0.8f});
  source->SetMousePosition({40, 60});
  source->PressMouse(0);
  engine.Step(0.02f);
  EXPECT_EQ(Input::acceleration(), Vec3(0.25f, -0.5f, -0.8f));
  EXPECT_EQ(Input::mousePosition(), Vec2(40, 60));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // Mouse button 0 also drives "Fire1", with no binding made in this test.
  EXPECT_TRUE(Input::GetButton("Fire1"));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButton(7));
}

// No source is set. One left behind by an earlier test would show here through its acceleration or
// touches.
TEST(InputWithoutSource, ReadsAsIdleDevices) {
  Engine engine;
  engine.Step(0.02f);
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::acceleration(), Vec3(0, 0, -1));
}
