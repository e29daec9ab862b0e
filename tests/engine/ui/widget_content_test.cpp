// Widgets authored as content: every widget type is known by name and loads its fields, and a
// button's click listeners can name operations of other components.

#include <nlohmann/json.hpp>

#include "engine/reflect/load_context.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/page_snap_strip.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Resolves "Root/Child" paths in the active scene, inactive objects included.
class SceneContext : public LoadContext {
 public:
  // The part before the first slash names a root object and the rest is searched below it:
  // "Canvas/Strip/Pages" finds the root "Canvas" and then "Strip/Pages" under it. A path without a
  // slash means the root itself. A reference that is not a string, or a name that is not found,
  // gives null.
  SceneObject* ResolveObject(const nlohmann::json& reference) override {
    if (!reference.is_string()) return nullptr;
    const std::string path = reference.get<std::string>();
    const size_t slash = path.find('/');
    SceneObject* root = Engine::Get().activeScene()->FindRoot(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    Transform* found = root->transform().Find(path.substr(slash + 1));
    return found ? &found->sceneObject() : nullptr;
  }
};

// Adds a component by its registered name and loads the fields that the content gives. Fields
// missing from the json keep their defaults, and keys that match no field are passed over. Callers
// cast the result to the type they named.
Component* AddFromContent(SceneObject& object, const char* typeName, const nlohmann::json& fields) {
  Component* c = object.AddComponent(typeName);
  // The context lasts for this call only, so objects that the fields refer to by path must exist
  // beforehand.
  SceneContext ctx;
  c->GetType().ForEachField(*c, [&](const FieldInfo& field, void* self) {
    if (fields.contains(field.name)) field.load(self, fields[field.name], ctx);
  });
  return c;
}

}  // namespace

using WidgetContentTest = UiFixture;

TEST_F(WidgetContentTest, EveryWidgetIsRegisteredByName) {
  for (const char* name : {"Canvas", "UiRect", "Graphic", "Image", "Text", "CanvasGroup", "Selectable",
                           "Button", "Slider", "ScrollView", "PageSnapStrip", "PointerEvents"}) {
    SCOPED_TRACE(name);
    const TypeInfo* type = TypeRegistry::Find(name);
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->create);
  }
  // The registry knows base types as well, so a Button looked up by name counts as a Selectable.
  EXPECT_TRUE(TypeRegistry::Find("Button")->IsA(Selectable::StaticType()));
  EXPECT_TRUE(TypeRegistry::Find("Slider")->IsA(Selectable::StaticType()));
  EXPECT_TRUE(TypeRegistry::Find("Image")->IsA(Graphic::StaticType()));
}

TEST_F(WidgetContentTest, AMenuAuthoredAsContentWorks) {
  canvasObject->SetActive(false);  // content loads into inactive objects, then shows them
  UiRect* stripRect = Panel("Strip", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 300});
  UiRect* pages = Element("Pages", &stripRect->sceneObject(), {0.5f, 0.5f}, {0, 0}, {300, 300});
  for (int i = 0; i < 3; ++i) Panel("Page", &pages->sceneObject(), {0.5f, 0.5f}, {0, 0}, {100, 100});
  // Comes after the container and its pages, because the path has to resolve while the field
  // loads.
  auto* strip = static_cast<PageSnapStrip*>(
      AddFromContent(stripRect->sceneObject(), "PageSnapStrip", {{"pageContainer", "Canvas/Strip/Pages"}}));

  SceneObject* next = SceneObject::Create("Next");
  next->transform().SetParent(&canvasObject->transform(), false);
  // Anchored and pivoted at the lower left, it covers 0 to 100 both ways, away from the strip; the
  // tap at 50, 50 hits it.
  AddFromContent(
      *next, "UiRect",
      {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}}, {"sizeDelta", {100, 100}}});
  // The last two hex digits are the alpha: 80 is 128, so 128 / 255. The fill amount is out of
  // range on purpose.
  AddFromContent(*next, "Image", {{"color", "#ff000080"}, {"type", "Filled"}, {"fillAmount", 1.5}});
  // The click listeners are an array, here with one entry: an object path, a component type on
  // that object and the name of the operation to run.
  auto* button = static_cast<Button*>(AddFromContent(
      *next, "Button",
      {{"interactable", true},
       {"onClick",
        {{{"target", "Canvas/Strip"}, {"component", "PageSnapStrip"}, {"operation", "NextPage"}}}}}));
  canvasObject->SetActive(true);
  EXPECT_EQ(strip->pageCount(), 3);

  // The tap goes through the pointer dispatch and Click goes straight to the listeners. Both run
  // the bound NextPage, so the strip moves from page 0 to 1 and then to 2.
  Tap({50, 50});
  EXPECT_EQ(strip->currentPage(), 1);
  button->Click();
  EXPECT_EQ(strip->currentPage(), 2);
  auto* image = next->GetComponent<Image>();
  EXPECT_EQ(image->type, ImageType::Filled);
  EXPECT_EQ(image->color, (Color{1, 0, 0, 128.0f / 255.0f}));
  EXPECT_EQ(image->fillAmount(), 1.0f);  // kept inside 0 to 1
}

TEST_F(WidgetContentTest, SliderAndTextFieldsLoadByName) {
  SceneObject* o = SceneObject::Create("Settings");
  // Set before the components are added, so that they do not wake until their fields are loaded.
  o->SetActive(false);
  auto* slider = static_cast<Slider*>(AddFromContent(
      *o, "Slider", {{"minValue", 0}, {"maxValue", 9}, {"wholeNumbers", true}, {"value", 12}}));
  auto* text = static_cast<Text*>(AddFromContent(
      *o, "Text", {{"text", "Tap to Start!"}, {"fontSize", 48}, {"alignment", "MiddleCenter"}}));
  o->SetActive(true);  // a value authored out of range is brought inside when the slider wakes
  EXPECT_EQ(slider->maxValue(), 9.0f);
  EXPECT_TRUE(slider->wholeNumbers());
  EXPECT_EQ(slider->value(), 9.0f);
  EXPECT_EQ(text->text, "Tap to Start!");
  EXPECT_EQ(text->fontSize, 48);
  // Content gives an enum by the name of its value.
  EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
}
