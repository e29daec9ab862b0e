/*
 * Checks how mouse and touch input reaches components: Raycast picks the topmost hit, the press
 * goes to the nearest handler at or above it, and the release makes a click or ends a drag. The
 * tests put counting handlers on panels, feed scripted input and step the engine to have it
 * dispatched. The last ones cover handlers that are destroyed or throw in the middle of a press.
 */
#include "engine/ui/pointer.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Counts what reaches it.
class PointerProbe : public Component, public PointerPressHandler, public PointerDragHandler {
  NIMBORA_COMPONENT(PointerProbe)
 public:
  int downs = 0, ups = 0, clicks = 0, beginDrags = 0, drags = 0, endDrags = 0;
  // Sum of the deltas, which equals the way dragged however many frames it took.
  Vec2 dragged{0.0f};
  void OnPointerDown(const PointerEvent&) override { ++downs; }
  void OnPointerUp(const PointerEvent&) override { ++ups; }
  void OnPointerClick(const PointerEvent&) override { ++clicks; }
  void OnBeginDrag(const PointerEvent&) override { ++beginDrags; }
  void OnDrag(const PointerEvent& e) override {
    ++drags;
    dragged += e.delta;
  }
  void OnEndDrag(const PointerEvent&) override { ++endDrags; }
};

// A press handler with a fault: every press throws.
class FaultyPress : public Component, public PointerPressHandler {
  NIMBORA_COMPONENT(FaultyPress)
 public:
  // Only the press is overridden, so that a tap brings exactly one exception from this component.
  void OnPointerDown(const PointerEvent&) override { throw std::runtime_error("pressed wrong"); }
};

}  // namespace

// The names given here are the ones that appear in error messages; the test with the throwing
// handler compares against "test.FaultyPress".
NIMBORA_REGISTER_LOCAL_COMPONENT(PointerProbe, "test.PointerProbe", engine::Component)
NIMBORA_REGISTER_LOCAL_COMPONENT(FaultyPress, "test.FaultyPress", engine::Component)

using PointerDispatchTest = UiFixture;

TEST_F(PointerDispatchTest, TheTopMostHitTargetTakesThePress) {
  UiRect* back = Panel("Back", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});
  UiRect* front = Panel("Front", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 200});  // a later sibling
  // Centred 150 to the right, it covers x 665 to 715, clear of the front panel, which ends at 640.
  // As a child it lies above its parent.
  UiRect* child = Panel("Child", &back->sceneObject(), {0.5f, 0.5f}, {150, 0}, {50, 50});
  EXPECT_EQ(&ui().Raycast({540, 960})->sceneObject(), &front->sceneObject());
  EXPECT_EQ(&ui().Raycast({690, 960})->sceneObject(), &child->sceneObject());
  // 180 above the centre is past the front panel's edge at 1060 but still inside the back panel,
  // which reaches 1160.
  EXPECT_EQ(&ui().Raycast({540, 1140})->sceneObject(), &back->sceneObject());
  EXPECT_EQ(ui().Raycast({10, 10}), nullptr);

  // A canvas with a higher sorting order lies on top of this one, whatever the creation order.
  SceneObject* overlayObject = SceneObject::Create("Overlay");
  // The fixture's canvas keeps its default order, which lies between the -1 used here and the 5
  // set below, so the overlay goes from beneath it to above it.
  overlayObject->AddComponent<Canvas>()->sortingOrder = -1;
  UiRect* under = Panel("Under", overlayObject, {0.5f, 0.5f}, {0, 0}, {100, 100});
  EXPECT_EQ(&ui().Raycast({540, 960})->sceneObject(), &front->sceneObject());
  overlayObject->GetComponent<Canvas>()->sortingOrder = 5;
  EXPECT_EQ(&ui().Raycast({540, 960})->sceneObject(), &under->sceneObject());
}

TEST_F(PointerDispatchTest, PressesPassThroughWhatDoesNotTakeThem) {
  // All four elements cover the centre and later siblings lie higher, so each check takes away
  // what is on top and expects the next one down.
  UiRect* back = Panel("Back", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});
  UiRect* label = Element("Label", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 300});
  // Text can be hit by itself, so the label needs no image.
  Text* text = label->sceneObject().AddComponent<Text>();
  UiRect* group = Panel("Group", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 200});
  UiRect* hidden = Panel("Hidden", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});

  hidden->sceneObject().SetActive(false);
  group->sceneObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  // Hidden is inactive and Group lets rays through, which leaves the label as the topmost target.
  EXPECT_EQ(&ui().Raycast({540, 960})->sceneObject(), &label->sceneObject());
  text->raycastTarget = false;
  EXPECT_EQ(&ui().Raycast({540, 960})->sceneObject(), &back->sceneObject());
  // An inactive canvas takes everything in it out of the raycast.
  canvasObject->SetActive(false);
  EXPECT_EQ(ui().Raycast({540, 960}), nullptr);
}

TEST_F(PointerDispatchTest, PressGoesToTheNearestHandlerAboveTheHit) {
  UiRect* button = Panel("Button", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 100});
  auto* probe = button->sceneObject().AddComponent<PointerProbe>();
  // The icon lies over the point tapped and takes the hit; the press then climbs to the probe on
  // its parent.
  Panel("Icon", &button->sceneObject(), {0.5f, 0.5f}, {0, 0}, {50, 50});  // no handler of its own
  Tap({540, 960});
  EXPECT_EQ(probe->downs, 1);
  EXPECT_EQ(probe->ups, 1);
  EXPECT_EQ(probe->clicks, 1);
  EXPECT_EQ(probe->beginDrags, 0);
}

TEST_F(PointerDispatchTest, ReleaseAwayFromThePressedHandlerIsNoClick) {
  auto* probe =
      Panel("Button", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 100})->sceneObject().AddComponent<PointerProbe>();
  input->SetMousePosition({540, 960});
  input->PressMouse();
  engine.Step(kFrame);
  input->SetMousePosition({10, 10});
  // The move and the release fall into the same step. The pressed handler still gets its up, but
  // the pointer is no longer over it, so there is no click.
  input->ReleaseMouse();
  engine.Step(kFrame);
  EXPECT_EQ(probe->ups, 1);
  EXPECT_EQ(probe->clicks, 0);
}

TEST_F(PointerDispatchTest, MovingPastTheThresholdDragsInsteadOfClicking) {
  auto* probe =
      Panel("List", nullptr, {0.5f, 0.5f}, {0, 0}, {600, 600})->sceneObject().AddComponent<PointerProbe>();
  Drag({540, 960}, {640, 960});
  EXPECT_EQ(probe->beginDrags, 1);
  EXPECT_EQ(probe->endDrags, 1);
  // Five moves of 20 pixels add up to 100: the part that passed the threshold is reported too, not
  // lost.
  EXPECT_EQ(probe->dragged, Vec2(100, 0));
  EXPECT_EQ(probe->clicks, 0);

  // A small wobble stays a click.
  Drag({540, 960}, {545, 960});
  EXPECT_EQ(probe->beginDrags, 1);
  EXPECT_EQ(probe->clicks, 1);
}

TEST_F(PointerDispatchTest, TouchesPressAndClickLikeTheMouse) {
  auto* probe =
      Panel("Button", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 100})->sceneObject().AddComponent<PointerProbe>();
  // The same id, 3, on the down and the up ties the release to its press.
  input->TouchDown(3, {540, 960});
  engine.Step(kFrame);
  EXPECT_EQ(probe->downs, 1);
  input->TouchUp(3);
  engine.Step(kFrame);
  EXPECT_EQ(probe->clicks, 1);
}

TEST_F(PointerDispatchTest, ContentBindableEventsReportPressesAndDrags) {
  auto* events =
      Panel("Strip", nullptr, {0.5f, 0.5f}, {0, 0}, {600, 300})->sceneObject().AddComponent<PointerEvents>();
  std::vector<std::string> seen;
  events->onPointerDown.AddListener([&] { seen.push_back("down"); });
  events->onBeginDrag.AddListener([&] { seen.push_back("begin"); });
  events->onEndDrag.AddListener([&] { seen.push_back("end"); });
  events->onPointerUp.AddListener([&] { seen.push_back("up"); });
  events->onClick.AddListener([&] { seen.push_back("click"); });
  Drag({540, 960}, {400, 960});
  // The up comes before the end of the drag, and a drag ends without a click.
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "begin", "up", "end"}));
}

TEST_F(PointerDispatchTest, AHandlerDestroyedWhilePressedGetsNothingMore) {
  UiRect* row = Panel("Row", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 100});
  auto* events = row->sceneObject().AddComponent<PointerEvents>();
  // As a popup rebuilding its rows does: the pressed row is gone by the next frame.
  events->onPointerDown.AddListener([events] { Destroy(events->sceneObject()); });
  auto* probe =
      Panel("Below", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10})->sceneObject().AddComponent<PointerProbe>();
  // The row was created first and would lie under the other panel; as last sibling it takes the
  // press.
  row->sceneObject().transform().SetAsLastSibling();
  input->SetMousePosition({540, 960});
  input->PressMouse();
  engine.Step(kFrame);
  // By now the row is destroyed. The move and the release that follow belong to its press and must
  // not be handed to the panel beneath.
  input->SetMousePosition({600, 960});
  engine.Step(kFrame);
  input->ReleaseMouse();
  engine.Step(kFrame);
  EXPECT_EQ(probe->downs + probe->ups + probe->clicks + probe->drags, 0);
  // A fresh press starts over and finds the panel that the row had covered.
  Tap({540, 960});
  EXPECT_EQ(probe->clicks, 1);
}

TEST_F(PointerDispatchTest, AHandlerThatThrowsLeavesTheOthersAndTheClick) {
  LogCapture log;
  SceneObject& object = Panel("Button", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 100})->sceneObject();
  // The order matters: the component that throws comes before the probe and the button, and the
  // listener that throws comes before the other one. Only so do the counts show that dispatch goes
  // on after an exception.
  object.AddComponent<FaultyPress>();
  auto* probe = object.AddComponent<PointerProbe>();
  auto* button = object.AddComponent<Button>();
  std::vector<std::string> clicks;
  button->onClick.AddListener([] { throw std::out_of_range("map::at"); });
  button->onClick.AddListener([&] { clicks.push_back("second handler"); });
  Tap({540, 960});

  EXPECT_EQ(probe->downs, 1);
  EXPECT_EQ(probe->clicks, 1);
  EXPECT_EQ(clicks, (std::vector<std::string>{"second handler"}));
  // One entry for each exception, in the order thrown: the press in the first step of the tap, the
  // click in the second. The object is named by its path from the root.
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (std::vector<std::string>{
                "Exception in OnPointerDown of test.FaultyPress on 'Canvas/Button': pressed wrong",
                "Exception in a listener of an event: map::at"}));
}
