#include "engine/ui/button.h"

#include <functional>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

using namespace engine;

class ButtonTest : public UiFixture {
 protected:
  ButtonTest() {
    // Panel adds an Image as well, which makes the button hittable and gives image() something to
    // return while targetGraphic is unset.
    UiRect* r = Panel("Button", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 100});
    button = r->sceneObject().AddComponent<Button>();
    button->colors.normalColor = {1, 1, 1, 1};
    button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->colors.disabledColor = {1, 1, 1, 0.25f};
  }
  Button* button = nullptr;
  // Half of the 1080 x 1920 screen, where the button's own centre lies.
  const Vec2 centre{540, 960};
};

TEST_F(ButtonTest, AReplacedHandlerIsTheOnlyOneThatRuns) {
  std::vector<std::string> ran;
  button->onClick.AddListener([&] { ran.push_back("old"); });
  button->onClick.AddListener([&] { ran.push_back("older"); });
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([&] { ran.push_back("new"); });
  Tap(centre);
  EXPECT_EQ(ran, (std::vector<std::string>{"new"}));
}

TEST_F(ButtonTest, ATapClicksOnlyWhileInteractable) {
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Tap(centre);
  button->SetInteractable(false);
  Tap(centre);
  EXPECT_EQ(clicks, 1);

  // A group that is not interactable disables the buttons in it.
  button->SetInteractable(true);
  canvasObject->AddComponent<CanvasGroup>()->interactable = false;
  EXPECT_FALSE(button->IsInteractable());
  Tap(centre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ClickByCodeRunsTheHandlers) {
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  button->Click();
  // Click does not ask whether the button is interactable, so both calls count, unlike taps.
  button->SetInteractable(false);
  button->Click();
  EXPECT_EQ(clicks, 2);
}

namespace {

// A component that listens to every button's clicks, as a sound for all presses does.
class ClickWatcher : public Component {
  NIMBORA_COMPONENT(ClickWatcher)
 public:
  static void Reflect(TypeBuilder<ClickWatcher>&) {}
};

}  // namespace

NIMBORA_REGISTER_LOCAL_COMPONENT(ClickWatcher, "test.ClickWatcher", engine::Component)

TEST_F(ButtonTest, ClickObserversHearEveryClickBeforeItsHandlersUntilTheirOwnerGoes) {
  std::vector<std::string> heard;
  button->onClick.AddListener([&] { heard.push_back("handler"); });
  SceneObject* watcherObject = SceneObject::Create("Watcher");
  auto* watcher = watcherObject->AddComponent<ClickWatcher>();
  const ListenerId observer = Button::AddClickObserver(watcher, [&](Button& clicked) {
    heard.push_back(&clicked == button ? "observer" : "observer of another button");
  });

  Tap(centre);
  button->Click();  // code standing in for a tap, as the back key does
  EXPECT_EQ(heard, (std::vector<std::string>{"observer", "handler", "observer", "handler"}));

  heard.clear();
  button->SetInteractable(false);
  Tap(centre);
  EXPECT_TRUE(heard.empty()) << "a tap that clicks nothing is no press";

  heard.clear();
  button->SetInteractable(true);
  Button::RemoveClickObserver(observer);
  Button::AddClickObserver(watcher, [&](Button&) { heard.push_back("observer"); });
  DestroyImmediate(*watcherObject);
  Tap(centre);
  EXPECT_EQ(heard, (std::vector<std::string>{"handler"})) << "an observer outlived its owner";
}

TEST_F(ButtonTest, TheTargetImageShowsNormalPressedAndDisabledColours) {
  Image* image = button->image();
  ASSERT_NE(image, nullptr);
  image->color = {1, 0, 0, 1};  // its own colour stays; the state tints it
  engine.Step(kFrame);
  EXPECT_EQ(image->tint(), button->colors.normalColor);
  input->SetMousePosition(centre);
  input->PressMouse();
  engine.Step(kFrame);
  EXPECT_EQ(image->tint(), button->colors.pressedColor);
  input->ReleaseMouse();
  engine.Step(kFrame);
  EXPECT_EQ(image->tint(), button->colors.normalColor);
  button->SetInteractable(false);
  // Expected without a step in between: the tint follows SetInteractable at once.
  EXPECT_EQ(image->tint(), button->colors.disabledColor);
  EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));

  std::vector<UiDrawItem> drawn;
  ui().CollectDrawList(drawn);
  ASSERT_EQ(drawn.size(), 1u);
  // Colour and tint multiply channel by channel: {1, 0, 0, 1} by {1, 1, 1, 0.25} gives {1, 0, 0,
  // 0.25}.
  EXPECT_EQ(drawn[0].color, (Color{1, 0, 0, 0.25f}));
}

TEST_F(ButtonTest, AnotherImageCanBeTheTarget) {
  UiRect* frame = Panel("Frame", &button->sceneObject(), {0.5f, 0.5f}, {0, 0}, {10, 10});
  // An explicit target wins over the Image on the button's own object.
  button->targetGraphic = frame->sceneObject().GetComponent<Image>();
  EXPECT_EQ(button->image(), frame->sceneObject().GetComponent<Image>());
}

// The canvas groups above a button are kept between frames: each change of the hierarchy or of
// a group must still reach the tint the next frame.
TEST_F(ButtonTest, TheTintFollowsTheGroupsAboveAsTheHierarchyChanges) {
  Image* image = button->image();
  auto Group = [&](const char* name, SceneObject* parent, bool interactable) {
    SceneObject* o = &Element(name, parent, {0.5f, 0.5f}, {0, 0}, {300, 100})->sceneObject();
    o->AddComponent<CanvasGroup>()->interactable = interactable;
    return o;
  };
  SceneObject* locked = Group("Locked", nullptr, false);
  SceneObject* open = Group("Open", nullptr, true);
  SceneObject& self = button->sceneObject();
  const Color normal = button->colors.normalColor;
  const Color disabled = button->colors.disabledColor;
  struct Step {
    const char* what;
    std::function<void()> change;
    Color tint;
  };
  const Step steps[] = {
      {"under the canvas", [] {}, normal},
      {"moved under a locked group", [&] { self.transform().SetParent(&locked->transform(), false); },
       disabled},
      {"moved under an open group", [&] { self.transform().SetParent(&open->transform(), false); }, normal},
      {"its parent moved under a locked group",
       [&] { open->transform().SetParent(&locked->transform(), false); }, disabled},
      {"the locked group lets it be", [&] { locked->GetComponent<CanvasGroup>()->interactable = true; },
       normal},
      {"the locked group forbids again", [&] { locked->GetComponent<CanvasGroup>()->interactable = false; },
       disabled},
      {"the locked group switched off", [&] { locked->GetComponent<CanvasGroup>()->SetEnabled(false); },
       normal},
      {"a locked group added on its own object",
       [&] { self.AddComponent<CanvasGroup>()->interactable = false; }, disabled},
      {"that group destroyed", [&] { engine.DestroyImmediate(*self.GetComponent<CanvasGroup>()); }, normal},
      {"its parent moved out", [&] { open->transform().SetParent(&canvasObject->transform(), false); },
       normal},
      {"the locked object destroyed, then moved back under a fresh locked group",
       [&] {
         engine.DestroyImmediate(*locked);
         self.transform().SetParent(&Group("Locked again", nullptr, false)->transform(), false);
       },
       disabled},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    engine.Step(kFrame);
    EXPECT_EQ(image->tint(), step.tint);
    EXPECT_EQ(button->IsInteractable(), step.tint == normal);
  }
}

TEST_F(ButtonTest, ManyNestedGroupsAreAllAsked) {
  // Only the outermost of six groups forbids; then only the innermost.
  std::vector<CanvasGroup*> groups;
  SceneObject* parent = nullptr;
  for (int i = 0; i < 6; ++i) {
    parent = &Element("Nest", parent, {0.5f, 0.5f}, {0, 0}, {300, 100})->sceneObject();
    groups.push_back(parent->AddComponent<CanvasGroup>());
  }
  button->sceneObject().transform().SetParent(&parent->transform(), false);
  groups.front()->interactable = false;
  engine.Step(kFrame);
  EXPECT_EQ(button->image()->tint(), button->colors.disabledColor);
  groups.front()->interactable = true;
  groups.back()->interactable = false;
  engine.Step(kFrame);
  EXPECT_EQ(button->image()->tint(), button->colors.disabledColor);
  groups.back()->interactable = true;
  engine.Step(kFrame);
  EXPECT_EQ(button->image()->tint(), button->colors.normalColor);
}

TEST_F(ButtonTest, ItsOwnImageIsFoundAgainWhenReplaced) {
  SceneObject& self = button->sceneObject();
  engine.Step(kFrame);
  engine.DestroyImmediate(*self.GetComponent<Image>());
  engine.Step(kFrame);
  EXPECT_EQ(button->image(), nullptr);
  Image* fresh = self.AddComponent<Image>();
  button->SetInteractable(false);
  EXPECT_EQ(button->image(), fresh);
  EXPECT_EQ(fresh->tint(), button->colors.disabledColor);
}
