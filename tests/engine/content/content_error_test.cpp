/*
 * Writes faulty scene and template files into a temporary content folder, loads them, and checks
 * that the thrown ContentError points at the faulty file, object and field. One table drives the
 * main test: each row becomes a test of its own that opens a sound scene first, then the faulty
 * one, and afterwards checks that the first scene is untouched and that the failed load left no
 * template behind. The separate tests cover missing scenes and refused names, two templates that
 * refer to each other when one of them fails, and a number too large to read.
 */
#include <gtest/gtest.h>

#include "engine/content/scene_manager.h"
#include "engine/content/template_library.h"
#include "engine/core/engine.h"
#include "support/temp_content.h"
#include "test_components.h"

using namespace engine;
using test::TempContent;

namespace {

struct BadContent {
  const char* label;
  const char* scene;        // the text of scenes/Bad.json
  // For a fault inside a template this is the template's file, not the scene that placed it: the
  // "broken template" row loads scenes/Bad.json but expects templates/Broken.json.
  const char* file;         // the file the error must name, relative to the content folder
  // Names are joined with '/' from the root object down. Inside a template the path starts at the
  // template's own root, as in Loop/Again. It is empty when the fault lies outside any object, as
  // with bad JSON.
  const char* objectPath;   // the object path it must name
  // A component whose type is unknown is named by its position, as in components[0].type; once the
  // type is known its name is used, as in test.Holder.count. List positions count from zero, so
  // the 4 in ["Root", 4] is test.Holder.list[1].
  const char* field;        // the field it must name
  // Searched for inside the problem text, so the wording around it may change. The rows that spell
  // out the allowed keys must be updated when test.Holder or the object keys change.
  const char* problemPart;  // a part of the problem text
};

// Each row holds one fault only, so that the error can be compared exactly. A new row needs a
// label that stays unique once its punctuation and spaces become underscores, because the label is
// also the test's name.
const BadContent kBadContent[] = {
    {"unknown component type",
     R"({"objects": [{"name": "Root", "children": [{"name": "Child", "components": [{"type": "NoSuchThing"}]}]}]})",
     "scenes/Bad.json", "Root/Child", "components[0].type", "unknown component type 'NoSuchThing'"},
    {"unknown field",
     R"({"objects": [{"name": "Root", "components": [{"type": "test.Holder", "fields": {"sped": 2}}]}]})",
     "scenes/Bad.json", "Root", "test.Holder.sped",
     "unknown key 'sped' (allowed: count, speed, target, peer, list)"},
    {"wrong value type",
     R"({"objects": [{"name": "Root", "components": [{"type": "test.Holder", "fields": {"count": "many"}}]}]})",
     "scenes/Bad.json", "Root", "test.Holder.count", "expected a whole number"},
    {"wrong element in a list",
     R"({"objects": [{"name": "Root", "components": [{"type": "test.Holder", "fields": {"list": ["Root", 4]}}]}]})",
     "scenes/Bad.json", "Root", "test.Holder.list[1]", "expected a reference"},
    {"missing reference target",
     R"({"objects": [{"name": "Root", "components": [{"type": "test.Holder", "fields": {"target": "Root/Nowhere"}}]}]})",
     "scenes/Bad.json", "Root", "test.Holder.target", "nothing named 'Nowhere'"},
    {"unknown key in a template reference",
     R"({"objects": [{"name": "User", "components": [{"type": "test.Holder", "fields": {"target": {"template": "Coin", "paht": "A"}}}]}]})",
     "scenes/Bad.json", "User", "test.Holder.target.paht", "unknown key 'paht' (allowed: template, path)"},
    {"ambiguous reference",
     R"({"objects": [{"name": "Twin"}, {"name": "Twin"}, {"name": "User", "components": [{"type": "test.Holder", "fields": {"target": "Twin"}}]}]})",
     "scenes/Bad.json", "User", "test.Holder.target", "ambiguous"},
    {"component of the wrong type",
     R"({"objects": [{"name": "Plain"}, {"name": "User", "components": [{"type": "test.Holder", "fields": {"peer": "Plain"}}]}]})",
     "scenes/Bad.json", "User", "test.Holder.peer", "no component of the expected type"},
    {"unknown layer name",
     R"({"objects": [{"name": "Root", "children": [{"name": "Child", "layer": "Nope"}]}]})",
     "scenes/Bad.json", "Root/Child", "layer", "no layer is named"},
    {"unknown object key", R"({"objects": [{"name": "Root", "positon": [1, 2]}]})", "scenes/Bad.json", "Root",
     "positon",
     "unknown key 'positon' (allowed: name, tag, layer, active, position, rotation, scale, components, "
     "children, template)"},
    {"object without a name", R"({"objects": [{"name": "Root", "children": [{"tag": "Enemy"}]}]})",
     "scenes/Bad.json", "Root/(unnamed)", "", "needs a \"name\""},
    {"bad placement value", R"({"objects": [{"name": "Root", "position": [1, "up"]}]})", "scenes/Bad.json",
     "Root", "position", "expected numbers"},
    {"bad JSON", R"({"objects": [{"name": "Root",]})", "scenes/Bad.json", "", "", "not valid JSON"},
    {"unknown scene key", R"({"objetcs": []})", "scenes/Bad.json", "", "objetcs",
     "unknown key 'objetcs' (allowed: name, objects)"},
    {"missing template file",
     R"({"objects": [{"name": "Root", "components": [{"type": "test.Holder", "fields": {"target": "@Ghost"}}]}]})",
     "templates/Ghost.json", "", "", "file not found"},
    {"broken template", R"({"objects": [{"template": "Broken"}]})", "templates/Broken.json", "Broken",
     "test.Holder.count", "expected a whole number"},
    {"template placing itself", R"({"objects": [{"template": "Loop"}]})", "templates/Loop.json", "Loop/Again",
     "template", "places a copy of itself"},
};

class ContentErrors : public ::testing::TestWithParam<BadContent> {};

}  // namespace

TEST_P(ContentErrors, NameTheFileObjectAndField) {
  const BadContent& bad = GetParam();
  TempContent content;
  content.Scene("Bad", bad.scene);
  // Both faulty templates are written for every row, though only the rows that place them read
  // them. They do no harm lying on disk, since a template is parsed only when something asks for
  // it.
  content.Template(
      "Broken", R"({"name": "Broken", "components": [{"type": "test.Holder", "fields": {"count": 1.5}}]})");
  content.Template("Loop", R"({"name": "Loop", "children": [{"template": "Loop", "name": "Again"}]})");
  content.Scene("Good", R"({"objects": [{"name": "Kept"}]})");
  Engine engine;
  SceneManager& scenes = SceneManager::Get();
  // Opened before the faulty scene so that there is something a failed load could wrongly close or
  // replace.
  scenes.LoadScene("Good");

  try {
    scenes.LoadScene("Bad");
    // FAIL returns from the test, so the checks after the try block run only when the expected
    // error was thrown.
    FAIL() << bad.label << ": no error";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), content.Path(bad.file)) << bad.label;
    EXPECT_EQ(e.objectPath(), bad.objectPath) << bad.label;
    EXPECT_EQ(e.field(), bad.field) << bad.label;
    EXPECT_NE(e.problem().find(bad.problemPart), std::string::npos) << bad.label << ": " << e.what();
    // The full message must carry the file path too, because code that only prints what() has no
    // other way to show it.
    EXPECT_NE(std::string(e.what()).find(e.file()), std::string::npos);
  }
  // Nothing of the failed load is left, and what was open stays.
  ASSERT_EQ(engine.OpenScenes().size(), 1u);
  EXPECT_EQ(engine.OpenScenes()[0]->name(), "Good");
  EXPECT_NE(SceneObject::Find("Kept"), nullptr);
  EXPECT_EQ(SceneObject::Find("Root"), nullptr);
  // This matters most for the rows that place Broken or Loop: their loading had begun when the
  // error was thrown, and a half-built template left in the library would be handed to the next
  // request.
  EXPECT_EQ(TemplateLibrary::Get().StateOf("Broken"), TemplateLibrary::State::Absent);
  EXPECT_EQ(TemplateLibrary::Get().StateOf("Loop"), TemplateLibrary::State::Absent);
}

// Makes one test per row, with a name built from the label: "wrong element in a list" becomes
// wrong_element_in_a_list.
INSTANTIATE_TEST_SUITE_P(Content, ContentErrors, ::testing::ValuesIn(kBadContent),
                         [](const ::testing::TestParamInfo<BadContent>& info) {
                           std::string name = info.param.label;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names. The cast below is needed because isalnum is undefined for
                           // negative values, which a plain char can hold.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(ContentErrorsOther, MissingSceneAndUnsafeNamesAreRefused) {
  TempContent content;
  Engine engine;
  try {
    SceneManager::Get().LoadScene("Nowhere");
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), content.Path("scenes/Nowhere.json"));
  }
  // A name that climbs out of the folder, an empty one, one with a leading dot and one with a
  // separator. Scenes and templates must both refuse them with a ContentError, so a caller needs
  // only one kind of handler.
  for (const char* name : {"../game", "", ".hidden", "a/b"}) {
    EXPECT_THROW(SceneManager::Get().LoadScene(name), ContentError) << name;
    EXPECT_THROW(LoadTemplate(name), ContentError) << name;
  }
}

TEST(ContentErrorsOther, FailedTemplateDropsTheTemplatesThatReferredToIt) {
  TempContent content;
  // Outer loads Helper on the way, and Helper refers back to Outer, which then fails.
  content.Template("Outer", R"({"name": "Outer", "components": [
      {"type": "test.Holder", "fields": {"target": "@Helper", "count": "bad"}}]})");
  content.Template(
      "Helper",
      R"({"name": "Helper", "components": [{"type": "test.Holder", "fields": {"target": "@Outer"}}]})");
  Engine engine;
  // Helper has no fault of its own, but it holds a reference to Outer. If it stayed in the library
  // after Outer was dropped, its target would no longer lead to a usable template.
  EXPECT_THROW(LoadTemplate("Outer"), ContentError);
  EXPECT_EQ(TemplateLibrary::Get().StateOf("Outer"), TemplateLibrary::State::Absent);
  EXPECT_EQ(TemplateLibrary::Get().StateOf("Helper"), TemplateLibrary::State::Absent);

  // Fixed on disk, it loads on the next request.
  content.Template(
      "Outer",
      R"({"name": "Outer", "components": [{"type": "test.Holder", "fields": {"target": "@Helper"}}]})");
  SceneObject& outer = LoadTemplate("Outer");
  // Helper was loaded afresh together with the new Outer, so its target must be this Outer and not
  // the one that failed.
  SceneObject& helper = LoadTemplate("Helper");
  EXPECT_EQ(helper.GetComponent<content_test::Holder>()->target.get(), &outer);
}

TEST(ContentErrorsJson, NumberTooLargeForJsonIsAContentError) {
  test::TempContent content;
  // The text is well formed, but 1e99999 is beyond the range of a double. nlohmann::json reports
  // that as an out_of_range exception and not as a parse_error, so a loader that handled only
  // parse errors would let a foreign exception escape here.
  content.Scene("Huge", R"({"name": "Huge", "objects": [{"name": "A", "position": [1e99999, 0, 0]}]})");
  engine::Engine engine;
  try {
    engine::SceneManager::Get().LoadScene("Huge");
    ADD_FAILURE() << "no error";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(e.file(), content.Path("scenes/Huge.json"));
    EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos) << e.what();
  }
}
