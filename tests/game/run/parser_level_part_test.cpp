#include "game/run/parser_level_part.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "authoring_fixture.h"
#include "engine/content/template_library.h"

using namespace engine;

namespace {

class ParserLevelPartTest : public AuthoringTest {
 protected:
  // An authoring object whose fields are set before it wakes, as content would set them.
  ParserLevelPart* Tool(const std::string& name, const std::string& path = ParserLevelPart::k_DefaultPath) {
    SceneObject* object = SceneObject::Create(name);
    // A component added to an inactive object does not wake yet. Waking already uses the path, so
    // path and tag must be in place before the object is switched on.
    object->SetActive(false);
    auto* tool = object->AddComponent<ParserLevelPart>();
    tool->searchingTag = {"LevelObject"};
    tool->path = path;
    object->SetActive(true);
    return tool;
  }

  // Lists the segment's children in their own order, which the tests compare with the order in the
  // file. The pointers are plain ones and must not be used after the segment is destroyed.
  std::vector<SceneObject*> Rebuilt(const ParserLevelPart& tool) const {
    std::vector<SceneObject*> children;
    for (const auto& child : tool.segment->children()) children.push_back(child.get());
    return children;
  }

  // Both parts contain a Coin, at different places, so a load that strays into the other part
  // shows up in the count or the positions.
  static constexpr const char* kTwoParts =
      "<?xml version=\"1.0\"?>\n<LevelParts>\n"
      "<PartA>"
      "<instance object_name=\"Rock\" object_positionX=\"1.5\" object_positionY=\"-2\" "
      "object_rotation=\"270\" "
      "object_scaleX=\"2\" object_scaleY=\"0.5\" />"
      "<instance object_name=\"Coin\" object_positionX=\"0.1\" object_positionY=\"3\" object_rotation=\"0\" "
      "object_scaleX=\"1\" object_scaleY=\"1\" />"
      "</PartA>\n"
      "<PartB><instance object_name=\"Coin\" object_positionX=\"9\" object_positionY=\"9\" "
      "object_rotation=\"0\" "
      "object_scaleX=\"1\" object_scaleY=\"1\" /></PartB>\n"
      "</LevelParts>\n";
};

}  // namespace

TEST_F(ParserLevelPartTest, FirstSaveWritesARootWithOnePartInReverseCollectionOrder) {
  // Placed at -90 degrees but expected in the file as 270, since angles read back from the
  // transform lie between 0 and 360.
  Place("Rock", {1.5f, -2.0f}, -90.0f, {2.0f, 0.5f});
  Place("Coin", {0.1f, 3.0f}, 0.0f, {1.0f, 1.0f});
  ParserLevelPart* tool = Tool("PartA");
  engine.Step(kFrame);  // collects the tagged objects
  ASSERT_EQ(tool->gameObjectsInPart.size(), 2u);
  // No file existed when the tool woke, so it holds no text.
  EXPECT_EQ(tool->stringCount, 0);

  Press(KeyCode::Space);  // the "Jump" button

  // Rock was placed first but is written last, because saving runs through the collection
  // backwards. The number 0.1 must appear in its short form, not with the extra digits of its
  // float value.
  const std::string expected =
      "<?xml version=\"1.0\"?>\n"
      "<LevelParts>\n"
      "\t<PartA>\n"
      "\t\t<instance object_name=\"Coin\" object_positionX=\"0.1\" object_positionY=\"3\" "
      "object_rotation=\"0\" object_scaleX=\"1\" object_scaleY=\"1\" />\n"
      "\t\t<instance object_name=\"Rock\" object_positionX=\"1.5\" object_positionY=\"-2\" "
      "object_rotation=\"270\" object_scaleX=\"2\" object_scaleY=\"0.5\" />\n"
      "\t</PartA>\n"
      "</LevelParts>\n";
  EXPECT_EQ(ReadPartFile(), expected);
  EXPECT_EQ(tool->xmlData, expected);
  // Saving also refreshes the held text and its length, so the tool does not go on with what it
  // read on waking.
  EXPECT_EQ(tool->stringCount, static_cast<int>(expected.size()));
}

TEST_F(ParserLevelPartTest, ASecondAuthoringObjectAddsItsPartUnderTheSameRoot) {
  Place("Rock", {1.0f, 2.0f}, 0.0f, {1.0f, 1.0f});
  ParserLevelPart* first = Tool("PartA");
  ParserLevelPart* second = Tool("PartB");  // woke before the file existed
  engine.Step(kFrame);
  first->Save();
  // The second tool has to read the file again here. Building on its empty text from waking would
  // write a file without PartA.
  second->Save();

  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(ReadPartFile().c_str()));
  const pugi::xml_node root = document.document_element();
  EXPECT_STREQ(root.name(), "LevelParts");
  std::vector<std::string> parts;
  for (const pugi::xml_node part : root.children()) parts.push_back(part.name());
  EXPECT_EQ(parts, (std::vector<std::string>{"PartA", "PartB"}));
  EXPECT_STREQ(root.child("PartB").child("instance").attribute("object_name").value(), "Rock");
  // The saving tool's text is the file as it now is, so it can load its part at once.
  EXPECT_EQ(second->xmlData, ReadPartFile());
  second->Load();
  // One object was placed in the scene, so the part holds a single instance.
  EXPECT_EQ(second->segment->children().size(), 1u);
}

TEST_F(ParserLevelPartTest, SavingAPartAgainReplacesItInItsPlace) {
  const auto partsOf = [](const pugi::xml_document& document) {
    std::vector<std::string> parts;
    for (const pugi::xml_node part : document.document_element().children()) parts.push_back(part.name());
    return parts;
  };
  // An older save may have left a second copy of the part at the end; it goes too.
  for (const std::string& extra : {std::string(), std::string("<PartA><instance object_name=\"Coin\" />"
                                                              "</PartA>\n")}) {
    SCOPED_TRACE(extra.empty() ? "one earlier save" : "two earlier saves");
    std::string file = kTwoParts;
    file.insert(file.find("</LevelParts>"), extra);
    WritePartFile(file);
    SceneObject* moved = Place("Rock", {-3.0f, -8.0f}, 0.0f, {1.0f, 1.0f});
    ParserLevelPart* tool = Tool("PartA");
    engine.Step(kFrame);
    tool->Save();

    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(ReadPartFile().c_str()));
    EXPECT_EQ(partsOf(document), (std::vector<std::string>{"PartA", "PartB"}));
    const pugi::xml_node part = document.document_element().child("PartA");
    ASSERT_EQ(std::distance(part.children().begin(), part.children().end()), 1);
    EXPECT_STREQ(part.child("instance").attribute("object_positionY").value(), "-8");
    EXPECT_STREQ(
        document.document_element().child("PartB").child("instance").attribute("object_positionX").value(),
        "9")
        << "the other part is kept as it was";

    tool->Load();
    const std::vector<SceneObject*> rebuilt = Rebuilt(*tool);
    ASSERT_EQ(rebuilt.size(), 1u) << "the part as saved last, not the earlier one";
    EXPECT_EQ(rebuilt[0]->transform().position(), Vec3(-3.0f, -8.0f, 0.0f));
    DestroyImmediate(*moved);
    DestroyImmediate(*tool->segment);
    DestroyImmediate(tool->sceneObject());
  }
}

TEST_F(ParserLevelPartTest, LoadRebuildsOnlyItsOwnPartInDocumentOrder) {
  // Written before the tool is made, because the key press loads the text taken in on waking.
  WritePartFile(kTwoParts);
  ParserLevelPart* tool = Tool("PartA");
  EXPECT_EQ(tool->stringCount, static_cast<int>(std::string(kTwoParts).size()));

  Press(KeyCode::L);

  const std::vector<SceneObject*> rebuilt = Rebuilt(*tool);
  ASSERT_EQ(rebuilt.size(), 2u);
  EXPECT_EQ(rebuilt[0]->name(), "Rock");
  EXPECT_EQ(rebuilt[1]->name(), "Coin");
  // segmentPart is replaced with each object built, so after a load it refers to the last one.
  EXPECT_EQ(tool->segmentPart.get(), rebuilt[1]);
  EXPECT_EQ(rebuilt[0]->transform().position(), Vec3(1.5f, -2.0f, 0.0f));
  EXPECT_NEAR(rebuilt[0]->transform().eulerAngles().z, 270.0f, 1e-3f);
  // The file stores scale for x and y only, and z comes back as 0 rather than 1.
  EXPECT_EQ(rebuilt[0]->transform().localScale(), Vec3(2.0f, 0.5f, 0.0f));
  EXPECT_EQ(rebuilt[1]->transform().position(), Vec3(0.1f, 3.0f, 0.0f));
  EXPECT_STREQ(tool->root.name(), "LevelParts");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ParserLevelPartTest, SavedPartRebuildsWithTheSamePlacements) {
  Place("Rock", {-4.25f, 7.0f}, -90.0f, {1.5f, 1.5f});
  // Values such as 0.3 and -0.7 have no exact binary form, so they test whether the written text
  // has enough digits to give back the same float.
  Place("Coin", {0.3f, -0.7f}, 12.5f, {1.0f, 2.0f});
  ParserLevelPart* tool = Tool("PartA");
  engine.Step(kFrame);
  tool->Save();
  tool->Load();

  const std::vector<SceneObject*> rebuilt = Rebuilt(*tool);
  ASSERT_EQ(rebuilt.size(), 2u);
  // Saving reverses the order and loading keeps it, so the first rebuilt object matches the last
  // collected one: index 0 pairs with 1, and 1 with 0.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Transform& original = tool->gameObjectsInPart[1 - i]->transform();  // saved last to first
    const Transform& copy = rebuilt[i]->transform();
    EXPECT_EQ(rebuilt[i]->name(), original.sceneObject().name());
    EXPECT_EQ(Vec2(copy.position()), Vec2(original.localPosition()));
    // Position and scale must match exactly, while the angle is allowed a small tolerance.
    EXPECT_NEAR(copy.eulerAngles().z, original.localEulerAngles().z, 1e-3f);
    EXPECT_EQ(copy.localScale(), Vec3(Vec2(original.localScale()), 0.0f));
  }
}

TEST_F(ParserLevelPartTest, AnEmptyOrMissingFileIsNotLoaded) {
  for (const bool fileExists : {false, true}) {
    SCOPED_TRACE(fileExists ? "empty file" : "no file");
    // Both passes start without a file; the second then creates one of zero length. The tool must
    // treat the two alike.
    std::filesystem::remove(PartFile());
    if (fileExists) WritePartFile("");
    log.Clear();
    ParserLevelPart* tool = Tool("PartA");
    EXPECT_EQ(tool->stringCount, 0);

    Press(KeyCode::L);

    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{"The file is empty. Nothing to load!!!"});
    EXPECT_TRUE(tool->segment->children().empty());
    // The segment is destroyed separately from the tool. A tool left over from the first pass
    // would also answer the next key press and add a second warning to the log.
    DestroyImmediate(*tool->segment);
    DestroyImmediate(tool->sceneObject());
  }
}

TEST_F(ParserLevelPartTest, APathOutsideTheDataFolderIsRefused) {
  // This lies beside the data folder, just outside it. The absolute path and both relative ones
  // lead to this same file, so one existence check covers them; Prefabs_ZT/../../ goes down one
  // folder and up two. The empty path names no file at all.
  const std::string outside = (std::filesystem::path(dataFolder).parent_path() / "escaped.xml").string();
  for (const std::string& path : {outside, std::string("../escaped.xml"),
                                  std::string("Prefabs_ZT/../../escaped.xml"), std::string("")}) {
    SCOPED_TRACE(path);
    log.Clear();
    // With an object to write, the save has content and is stopped by the path alone.
    Place("Rock", {0.0f, 0.0f}, 0.0f, {1.0f, 1.0f});
    ParserLevelPart* tool = Tool("PartA", path);
    engine.Step(kFrame);
    tool->Save();

    const std::vector<std::string> errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);  // on waking and on saving
    // The path is searched for together with its quotes, which gives the check a meaning for the
    // empty path too.
    for (const std::string& error : errors)
      EXPECT_NE(error.find("\"" + path + "\""), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(outside));
  }
}

TEST_F(ParserLevelPartTest, AMissingTemplateStopsTheRebuildingThere) {
  // Ghost stands between two names that do have templates. Rock must be built and Coin must not,
  // which tells stopping apart from skipping.
  WritePartFile(
      "<LevelParts><PartA>"
      "<instance object_name=\"Rock\" object_positionX=\"0\" object_positionY=\"0\" object_rotation=\"0\" "
      "object_scaleX=\"1\" object_scaleY=\"1\" />"
      "<instance object_name=\"Ghost\" object_positionX=\"0\" object_positionY=\"1\" object_rotation=\"0\" "
      "object_scaleX=\"1\" object_scaleY=\"1\" />"
      "<instance object_name=\"Coin\" object_positionX=\"0\" object_positionY=\"2\" object_rotation=\"0\" "
      "object_scaleX=\"1\" object_scaleY=\"1\" />"
      "</PartA></LevelParts>");
  ParserLevelPart* tool = Tool("PartA");
  tool->Load();

  const std::vector<SceneObject*> rebuilt = Rebuilt(*tool);
  ASSERT_EQ(rebuilt.size(), 1u);
  EXPECT_EQ(rebuilt[0]->name(), "Rock");
  const std::vector<std::string> errors = log.Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"Ghost\""), std::string::npos) << errors[0];
}

TEST_F(ParserLevelPartTest, ANumberThatDoesNotReadStopsTheRebuildingAndNamesTheAttribute) {
  WritePartFile(
      "<LevelParts><PartA>"
      "<instance object_name=\"Rock\" object_positionX=\"1,5\" object_positionY=\"0\" object_rotation=\"0\" "
      "object_scaleX=\"1\" object_scaleY=\"1\" />"
      "</PartA></LevelParts>");
  ParserLevelPart* tool = Tool("PartA");
  tool->Load();

  // The text 1,5 must be refused as a whole. Reading it as 1 would leave a Rock at the wrong
  // place, and no object may remain from the failed instance.
  EXPECT_TRUE(tool->segment->children().empty());
  const std::vector<std::string> errors = log.Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("object_positionX is not a number: \"1,5\""), std::string::npos) << errors[0];
}

TEST_F(ParserLevelPartTest, SavingNeverDamagesTheFile) {
  // Each case has its own reason to refuse the save: an element name with a space in it, a file
  // cut off before its closing tags, and a file with a different root element.
  struct Case {
    const char* label;
    const char* objectName;
    const char* fileText;
  };
  for (const Case& c : {Case{"a name XML cannot hold", "Part 1", kTwoParts},
                        Case{"a file that is not XML", "PartA", "<LevelParts><PartA>"},
                        Case{"a file of some other XML", "PartA", "<Settings/>"}}) {
    SCOPED_TRACE(c.label);
    // Cleared before the tool wakes, so the single error expected below covers waking and saving
    // together.
    log.Clear();
    WritePartFile(c.fileText);
    Place("Rock", {0.0f, 0.0f}, 0.0f, {1.0f, 1.0f});
    ParserLevelPart* tool = Tool(c.objectName);
    engine.Step(kFrame);
    tool->Save();

    // The file must be unchanged to the last character, so a refused save may not open it for
    // writing first.
    EXPECT_EQ(ReadPartFile(), c.fileText);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
  }
}

TEST_F(ParserLevelPartTest, KeyPPlacesTheLevelPartTemplateAtTheToolUnderItsSegment) {
  ParserLevelPart* tool = Tool("PartA");
  // The tool gets a position and an angle away from zero, so a template left at its default
  // placement would be noticed.
  tool->transform().SetPosition(Vec3(3.0f, -8.0f, 0.0f));
  tool->transform().SetEulerAngles(Vec3(0.0f, 0.0f, 30.0f));

  Press(KeyCode::P);

  ASSERT_TRUE(tool->segmentPart);
  EXPECT_EQ(tool->segmentPart->name(), "LevelPart_0");
  // The new object hangs under the segment, not under the tool, although it takes the tool's
  // position and rotation.
  EXPECT_EQ(tool->segmentPart->parentObject(), tool->segment.get());
  EXPECT_TRUE(
      glm::all(glm::epsilonEqual(tool->segmentPart->transform().position(), Vec3(3.0f, -8.0f, 0.0f), 1e-5f)));
  EXPECT_NEAR(tool->segmentPart->transform().eulerAngles().z, 30.0f, 1e-3f);
}
