/*
 * Hands level-part JSON to ParseLevelPart as plain text and checks either the filled struct or the
 * ContentError it throws. The path passed beside the text is expected back in the error, as the
 * name of the file at fault. Together the cases fix which keys are required, which fall back to
 * zero and how a faulty key is spelled out.
 */
#include "game/run/level_part_json.h"

#include <gtest/gtest.h>

#include "engine/reflect/content_error.h"

TEST(LevelPartJsonTest, ReadsEveryKeyInPlacementOrder) {
  const StLevelPartCollection part = ParseLevelPart(R"({
    "listOfLevelParts": [
      {"instanceName": "Rock", "position": {"x": -6, "y": -12.5}, "scale": {"x": 2, "y": 0.5}, "rotation": 270},
      {"instanceName": "Coin", "position": {"x": 1.25, "y": -3}}],
    "partLength": 30, "specialPickupPoint": {"x": 0.5, "y": -15}})",
                                                    "levels/a.json");
  ASSERT_EQ(part.listOfLevelParts.size(), 2u);
  const LevelPartObject& rock = part.listOfLevelParts[0];
  EXPECT_EQ(rock.instanceName, "Rock");
  // The numbers in the text, such as -12.5 and 0.5, have exact binary forms, so exact float
  // comparison holds here.
  EXPECT_EQ(rock.position, engine::Vec2(-6.0f, -12.5f));
  EXPECT_EQ(rock.scale, engine::Vec2(2.0f, 0.5f));
  EXPECT_EQ(rock.rotation, 270.0f);
  EXPECT_EQ(part.listOfLevelParts[1].instanceName, "Coin");
  EXPECT_EQ(part.partLength, 30);
  EXPECT_EQ(part.specialPickupPoint, engine::Vec2(0.5f, -15.0f));
}

TEST(LevelPartJsonTest, AbsentKeysAreZeroAndUnknownKeysIgnored) {
  const struct {
    const char* text;
    size_t objects;
    int length;
    engine::Vec2 pickup;
    // The first-object columns count only for cases with at least one object; elsewhere they are
    // fillers.
    engine::Vec2 firstPosition;
    float firstRotation;
  } cases[] = {
      {R"({"listOfLevelParts": []})", 0, 0, {0, 0}, {0, 0}, 0},
      {R"({"listOfLevelParts": [], "partLength": 24, "specialPickupPoint": {"x": 2, "y": -5}})",
       0,
       24,
       {2, -5},
       {0, 0},
       0},
      {R"({"listOfLevelParts": [{}], "partLength": 10})", 1, 10, {0, 0}, {0, 0}, 0},
      {R"({"listOfLevelParts": [{"instanceName": "Rock", "position": {"y": -2}, "colour": "red"}],
          "author": "someone", "specialPickupPoint": {"x": 3}})",
       1,
       0,
       {3, 0},
       {0, -2},
       0},
      // Names match exactly: a key in another case is a different key.
      {R"({"listOfLevelParts": [{"Rotation": 90, "rotation": 45}], "PartLength": 99})",
       1,
       0,
       {0, 0},
       {0, 0},
       45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const StLevelPartCollection part = ParseLevelPart(c.text, "levels/a.json");
    ASSERT_EQ(part.listOfLevelParts.size(), c.objects);
    EXPECT_EQ(part.partLength, c.length);
    EXPECT_EQ(part.specialPickupPoint, c.pickup);
    // The case with an empty list has no element 0 to look at, so the object checks are skipped
    // for it.
    if (c.objects) {
      EXPECT_EQ(part.listOfLevelParts[0].position, c.firstPosition);
      EXPECT_EQ(part.listOfLevelParts[0].rotation, c.firstRotation);
      // No case gives a scale, and the expected fallback is zero, not one: an object without the
      // key comes out with no size.
      EXPECT_EQ(part.listOfLevelParts[0].scale, engine::Vec2(0.0f));
    }
  }
}

TEST(LevelPartJsonTest, TextsTheRunCannotReadNameTheFileAndTheKey) {
  // The field is empty when the text as a whole is at fault: empty, cut short, or not an object at
  // the top. Otherwise it is the path to the value, with list positions counted from zero, so a
  // bad x in the second object gives listOfLevelParts[1].position.x. A partLength of 12.5 or 1e40
  // is refused rather than rounded or clamped.
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {"", ""},
      {"{\"listOfLevelParts\": [", ""},
      {"[1, 2]", ""},
      {R"({"partLength": 30})", "listOfLevelParts"},
      {R"({"listOfLevelParts": {"instanceName": "Rock"}})", "listOfLevelParts"},
      {R"({"listOfLevelParts": [7]})", "listOfLevelParts[0]"},
      {R"({"listOfLevelParts": [{"instanceName": 7}]})", "listOfLevelParts[0].instanceName"},
      {R"({"listOfLevelParts": [{}, {"position": {"x": "left"}}]})", "listOfLevelParts[1].position.x"},
      {R"({"listOfLevelParts": [], "partLength": 12.5})", "partLength"},
      {R"({"listOfLevelParts": [], "partLength": 1e40})", "partLength"},
      {R"({"listOfLevelParts": [], "specialPickupPoint": [0, 1]})", "specialPickupPoint"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseLevelPart(c.text, "levels/broken.json");
      // This records the failure without leaving the test, so the remaining texts are still tried.
      ADD_FAILURE() << "read without an error";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.file(), "levels/broken.json");
      EXPECT_EQ(e.field(), c.field);
      EXPECT_NE(std::string(e.what()).find("levels/broken.json"), std::string::npos);
    }
  }
}
