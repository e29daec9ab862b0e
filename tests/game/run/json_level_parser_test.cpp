/*
 * Tests the tool that turns placed objects into level-part records and records back into objects.
 * GetElement covers the way out and Load the way back, including a record whose template does not
 * exist. The remaining tests cover emptying the object lists and the check of the tool's path. The
 * templates, the data folder and the log come from the shared authoring fixture.
 */
#include "game/run/json_level_parser.h"

#include <gtest/gtest.h>

#include "authoring_fixture.h"

using namespace engine;

namespace {

class JsonLevelParserTest : public AuthoringTest {
 protected:
  JsonLevelParser* Tool(const std::string& name, const std::string& path = "") {
    SceneObject* object = SceneObject::Create(name);
    // The object stays inactive until path is set, so what the tool does on activation already
    // sees the path. The last test relies on this: the path is checked by the time Tool returns.
    object->SetActive(false);
    auto* tool = object->AddComponent<JsonLevelParser>();
    tool->path = path;
    object->SetActive(true);
    return tool;
  }
};

}  // namespace

TEST_F(JsonLevelParserTest, GetElementRecordsTheLocalPlacement) {
  SceneObject* parent = SceneObject::Create("Layout");
  // The parent stands far from the origin to tell the two positions apart: the rock is at (102.5,
  // 99) in the world, but the record must hold its local (2.5, -1).
  parent->transform().SetPosition(Vec3(100.0f, 100.0f, 0.0f));
  SceneObject* rock = Place("Rock", {2.5f, -1.0f}, -90.0f, {3.0f, 0.5f});
  rock->transform().SetParent(&parent->transform(), false);
  JsonLevelParser* tool = Tool("PartA");
  tool->gameObjectsInPart = {rock, Place("Coin", {0.0f, 4.0f}, 0.0f, {1.0f, 1.0f})};

  const LevelPartObject record = tool->GetElement(0);
  EXPECT_EQ(record.instanceName, "Rock");
  EXPECT_EQ(record.position, Vec2(2.5f, -1.0f));
  EXPECT_EQ(record.scale, Vec2(3.0f, 0.5f));
  // The rock was placed at -90 degrees; the record holds the same angle as 270.
  EXPECT_EQ(record.rotation, 270.0f);
  EXPECT_EQ(tool->GetElement(1).instanceName, "Coin");
  // Two objects are listed, so index 2 is the first one past the end.
  EXPECT_THROW(tool->GetElement(2), std::out_of_range);
}

TEST_F(JsonLevelParserTest, LoadRebuildsTheRecordsInOrderUnderANewSegment) {
  JsonLevelParser* tool = Tool("PartA");
  // Coin comes before Rock, so the child order checked below can only come from the records.
  tool->getLevelFromJson.listOfLevelParts = {{"Coin", {1.0f, 2.0f}, {2.0f, 2.0f}, 0.0f},
                                             {"Rock", {-3.0f, 0.5f}, {1.0f, 0.5f}, 270.0f}};
  tool->Load();

  ASSERT_TRUE(tool->segment);
  EXPECT_EQ(tool->segment->name(), "PartA");
  const auto& rebuilt = tool->segment->children();
  ASSERT_EQ(rebuilt.size(), 2u);
  EXPECT_EQ(rebuilt[0]->name(), "Coin");
  EXPECT_EQ(rebuilt[1]->name(), "Rock");
  // After loading, segmentPart refers to the object built last.
  EXPECT_EQ(tool->segmentPart.get(), rebuilt[1].get());
  EXPECT_EQ(rebuilt[1]->transform().position(), Vec3(-3.0f, 0.5f, 0.0f));
  EXPECT_NEAR(rebuilt[1]->transform().eulerAngles().z, 270.0f, 1e-3f);
  // The record's scale has only x and y, and the rebuilt object gets 0 for z.
  EXPECT_EQ(rebuilt[1]->transform().localScale(), Vec3(1.0f, 0.5f, 0.0f));
}

TEST_F(JsonLevelParserTest, AMissingTemplateStopsTheRebuildingThere) {
  JsonLevelParser* tool = Tool("PartA");
  // The unknown name sits between two good ones, which shows both halves of the rule: Coin was
  // built before it and is kept, Rock comes after it and is never built.
  tool->getLevelFromJson.listOfLevelParts = {{"Coin", {0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f},
                                             {"Ghost", {0.0f, 1.0f}, {1.0f, 1.0f}, 0.0f},
                                             {"Rock", {0.0f, 2.0f}, {1.0f, 1.0f}, 0.0f}};
  tool->Load();

  ASSERT_EQ(tool->segment->children().size(), 1u);
  EXPECT_EQ(tool->segment->children()[0]->name(), "Coin");
  const std::vector<std::string> errors = log.Messages(LogLevel::Error);
  // One error for the whole load, naming the template that was not found.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"Ghost\""), std::string::npos) << errors[0];
}

TEST_F(JsonLevelParserTest, ClearListsOfObjectsEmptiesBothLists) {
  JsonLevelParser* tool = Tool("PartA");
  SceneObject* rock = Place("Rock", {0.0f, 0.0f}, 0.0f, {1.0f, 1.0f});
  tool->gameObjectsInPart = {rock};
  tool->gameObjectsInPart_Transform = {rock};
  tool->ClearListsOfObjects();
  EXPECT_TRUE(tool->gameObjectsInPart.empty());
  EXPECT_TRUE(tool->gameObjectsInPart_Transform.empty());
  // Only the lists are emptied; the object they referred to stays in the scene, still active.
  EXPECT_TRUE(rock->activeInHierarchy());
}

TEST_F(JsonLevelParserTest, APathOutsideTheDataFolderIsRefusedAndCleared) {
  JsonLevelParser* inside = Tool("Inside", "parts/ledges.json");
  EXPECT_EQ(inside->path, "parts/ledges.json");
  // An accepted path is left as it is and logs nothing.
  EXPECT_TRUE(log.lines().empty());

  JsonLevelParser* outside = Tool("Outside", "../../etc/parts.json");
  // Clearing the path keeps the tool from using it later; the error still quotes what was refused.
  EXPECT_EQ(outside->path, "");
  const std::vector<std::string> errors = log.Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"../../etc/parts.json\""), std::string::npos) << errors[0];
}
