/*
 * Checks animation curves from evaluation to loading. Expected values are worked out by hand from
 * the keys' times, values and slopes, first inside the key range and then outside it, where the
 * wrap modes decide. Further tests cover the ordering of added keys and the content format,
 * including a dump that must load back as an equal curve. Malformed content must be refused with a
 * message that names the problem.
 */
#include "engine/animation/animation_curve.h"

#include <gtest/gtest.h>

#include "engine/content/asset_file.h"

using namespace engine;

TEST(AnimationCurveTest, EvaluatesHermiteBetweenKeysAndHoldsOutside) {
  // The line climbs 4 over 2 seconds, so 0.5 gives 1 and 1.5 gives 3.
  const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(9.0f), 4.0f);
  EXPECT_FLOAT_EQ(line.LastKeyTime(), 2.0f);

  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  // At s = 0.25 this is 0.1875 - 0.03125 = 0.15625, below the 0.25 of a straight line.
  EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6);  // 3s^2 - 2s^3: slow start

  // A pulse that rises with slope 4 and comes back flat.
  const AnimationCurve pulse({{0, 0, 0, 4}, {0.25f, 1, 0, 0}, {0.5f, 0, 0, 0}});
  EXPECT_FLOAT_EQ(pulse.Evaluate(0.25f), 1.0f);
  // Slope 4 over a segment 0.25 long counts as 1, and the Hermite weight of the starting slope at
  // half-way is 0.125.
  EXPECT_NEAR(pulse.Evaluate(0.125f), 0.625f, 1e-5);  // half-way value 0.5 plus the slope's lift 0.125
  EXPECT_FLOAT_EQ(pulse.Evaluate(0.5f), 0.0f);
  EXPECT_FLOAT_EQ(pulse.Evaluate(0.75f), 0.0f) << "clamped after the last key";

  // A curve without keys evaluates to zero instead of failing, and a single key holds its value at
  // any time.
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
  EXPECT_FLOAT_EQ(AnimationCurve().LastKeyTime(), 0.0f);
  EXPECT_FLOAT_EQ(AnimationCurve({{1, 7}}).Evaluate(-5.0f), 7.0f);
}

TEST(AnimationCurveTest, WrapModesRepeatTheCurve) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
  c.postWrapMode = WrapMode::Loop;
  EXPECT_NEAR(c.Evaluate(2.25f), 0.25f, 1e-5);
  c.postWrapMode = WrapMode::PingPong;
  // The second pass runs backwards, so 0.25 past the end reads the curve at 0.75.
  EXPECT_NEAR(c.Evaluate(1.25f), 0.75f, 1e-5);
  c.preWrapMode = WrapMode::Loop;
  // Times before the first key follow their own mode: -0.25 loops round to 0.75 while the other
  // end is still set to PingPong.
  EXPECT_NEAR(c.Evaluate(-0.25f), 0.75f, 1e-5);
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndReplacesEqualTimes) {
  AnimationCurve c;
  c.AddKey({1, 10});
  c.AddKey({0, 0});
  // AddKey returns the key's index. A key at time 1 is already there, so its value changes from 10
  // to 20 and the length stays 2.
  EXPECT_EQ(c.AddKey({1, 20}), 1);
  ASSERT_EQ(c.length(), 2);
  EXPECT_EQ(c.keys()[0].time, 0.0f);
  EXPECT_EQ(c.keys()[1].value, 20.0f);
}

TEST(AnimationCurveTest, LoadsFromContentAndRejectsBadKeys) {
  AssetFileContext ctx("camera.json");
  AnimationCurve c;
  // A key is either time and value alone, or those two followed by the incoming and outgoing
  // slopes.
  FieldTraits<AnimationCurve>::Load(c, nlohmann::json::parse(R"([[0, 0], [0.5, 2, 1, -1]])"), ctx);
  ASSERT_EQ(c.length(), 2);
  EXPECT_EQ(c.keys()[1], (Keyframe{0.5f, 2, 1, -1}));
  // The object form adds wrap modes. Loading it into a curve that already has keys replaces them.
  FieldTraits<AnimationCurve>::Load(
      c, nlohmann::json::parse(R"({"keys": [[0, 0], [1, 1]], "postWrap": "loop"})"), ctx);
  EXPECT_EQ(c.postWrapMode, WrapMode::Loop);
  AnimationCurve round;
  FieldTraits<AnimationCurve>::Load(round, FieldTraits<AnimationCurve>::Dump(c), ctx);
  EXPECT_EQ(round, c);

  const std::pair<const char*, const char*> bad[] = {
      {R"([[1, 0], [0.5, 1]])", "key times must rise"},
      {R"([[0, 0, 1]])", "expected a key [time, value]"},
      {R"({"keys": [], "speed": 2})",
       "field 'speed': unknown key 'speed' (allowed: keys, preWrap, postWrap)"},
      {R"("fast")", "expected a list of keys"},
  };
  for (const auto& [text, expected] : bad) {
    try {
      FieldTraits<AnimationCurve>::Load(c, nlohmann::json::parse(text), ctx);
      // This records the failure without leaving the loop, so the remaining bad texts are still
      // tried.
      ADD_FAILURE() << text << " loaded";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
  }
}
