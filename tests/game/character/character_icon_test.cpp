// A character's portrait is its head as the menu shows the character, standing upright: the
// head's own shapes turned a half turn (the model's head hangs down as it dives) and scaled onto
// the badge, so the portrait and the model on show have the same face.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace {

nlohmann::json ReadSprite(const std::string& name) {
  std::ifstream in(std::string(NIMBORA_CONTENT_DIR) + "/sprites/" + name + ".json");
  EXPECT_TRUE(in) << name;
  return nlohmann::json::parse(in);
}

engine::Vec2 Point(const nlohmann::json& p) {
  return {p.at(0).get<float>(), p.at(1).get<float>()};
}

// Every point of a shape, its centre first.
std::vector<engine::Vec2> Points(const nlohmann::json& shape) {
  std::vector<engine::Vec2> points;
  if (shape.contains("center")) points.push_back(Point(shape["center"]));
  if (shape.contains("points"))
    for (const auto& p : shape["points"]) points.push_back(Point(p));
  return points;
}

TEST(CharacterIconTest, AdsPortraitIsHisHeadStandingUpright) {
  const nlohmann::json head = ReadSprite("char_ad_head")["shapes"];
  const nlohmann::json icon = ReadSprite("char_ad_icon")["shapes"];
  constexpr size_t kBadgeShapes = 2;  // the badge's rim and ground behind the face
  ASSERT_EQ(icon.size(), head.size() + kBadgeShapes);

  // The head's outline fixes how the face is put on the badge: a half turn, a scale and a shift.
  const float scale = icon[kBadgeShapes]["radius"].get<float>() / head[0]["radius"].get<float>();
  ASSERT_GT(scale, 0.0f);
  const engine::Vec2 shift = Point(icon[kBadgeShapes]["center"]) + scale * Point(head[0]["center"]);
  for (size_t i = 0; i < head.size(); ++i) {
    SCOPED_TRACE("shape " + std::to_string(i));
    const nlohmann::json& h = head[i];
    const nlohmann::json& c = icon[i + kBadgeShapes];
    EXPECT_EQ(c["type"], h["type"]);
    EXPECT_EQ(c["color"], h["color"]);
    if (h.contains("radius")) {
      EXPECT_NEAR(c["radius"].get<float>(), scale * h["radius"].get<float>(), 2e-3f);
    }
    const std::vector<engine::Vec2> from = Points(h), to = Points(c);
    ASSERT_EQ(from.size(), to.size());
    for (size_t k = 0; k < from.size(); ++k) {
      // The shapes are symmetric left to right, so a half turn and an upside-down flip agree
      // up to the order of mirrored corners: compare the height, and the width unsigned.
      const engine::Vec2 turned = -scale * from[k] + shift;
      EXPECT_NEAR(to[k].y, turned.y, 2e-3f) << "point " << k;
      EXPECT_NEAR(std::abs(to[k].x), std::abs(turned.x), 2e-3f) << "point " << k;
    }
  }
}

}  // namespace
