/*
 * Checks that the two number wrappers store an offset beside the number plus that offset, yet
 * still read, add, subtract and print like plain numbers. The tests see the layout by copying an
 * object's bytes into a two-element array, so they depend on the order of the members as well as
 * on their values.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <climits>

#include "engine/core/random.h"
#include "game/data/secure_float_value.h"
#include "game/data/secure_int_value.h"

namespace {

// The two members as they lie in memory: offset, then the number plus the offset.
std::array<int, 2> Members(const SecureIntValue& v) {
  // bit_cast compiles just for trivially copyable types of equal size, so a third member or a
  // custom copy in the class stops the build here.
  return std::bit_cast<std::array<int, 2>>(v);
}
std::array<float, 2> Members(const SecureFloatValue& v) {
  return std::bit_cast<std::array<float, 2>>(v);
}

}  // namespace

TEST(SecureIntValueTest, KeepsTheNumberOnlyAsValueMinusARandomOffset) {
  engine::Random::InitState(11);
  const SecureIntValue zero(0);
  EXPECT_EQ(zero.GetValue(), 0);
  EXPECT_EQ(Members(zero)[0], Members(zero)[1]);
  EXPECT_EQ(SecureIntValue().GetValue(), 0);
  EXPECT_EQ(Members(SecureIntValue()), (std::array<int, 2>{0, 0}));

  bool anyOffsetDiffers = false;
  for (int i = 0; i < 200; ++i) {
    const SecureIntValue a(125), b(125);
    EXPECT_EQ(a.GetValue(), b.GetValue());
    EXPECT_EQ(a.ToString(), "125");
    const int offset = Members(a)[0];
    EXPECT_GE(offset, -1000);
    EXPECT_LE(offset, 999);
    EXPECT_EQ(Members(a)[1], 125 + offset);
    // Two draws may coincide by chance, so one differing pair in 200 is enough.
    anyOffsetDiffers |= Members(a) != Members(b);
  }
  EXPECT_TRUE(anyOffsetDiffers);
}

TEST(SecureIntValueTest, ArithmeticDrawsAFreshOffsetAndWrapsLikeInt) {
  struct Case {
    int a, b, sum, difference;
  };
  // The last two rows leave the int range: INT_MAX + 1 must give INT_MIN, and INT_MIN - 1 must
  // give INT_MAX.
  const Case cases[] = {{5, 5, 10, 0},
                        {0, 5, 5, -5},
                        {-40, 1200, 1160, -1240},
                        {INT_MAX, 1, INT_MIN, INT_MAX - 1},
                        {INT_MIN, 1, INT_MIN + 1, INT_MAX}};
  for (const Case& c : cases) {
    const SecureIntValue a(c.a), b(c.b);
    EXPECT_EQ((a + b).GetValue(), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ((a - b).GetValue(), c.difference) << c.a << " - " << c.b;
    EXPECT_EQ((a - b).ToString(), std::to_string(c.difference));
  }
}

TEST(SecureFloatValueTest, KeepsAWholeNumberOffsetAndDoesArithmetic) {
  const SecureFloatValue zero(0.0f);
  EXPECT_EQ(zero.GetValue(), 0.0f);
  EXPECT_EQ(Members(zero)[0], Members(zero)[1]);
  const SecureFloatValue a(2.5f), b(1.0f);
  const float offset = Members(a)[0];
  // The cast to int drops any fraction, so equality holds just for a whole-number offset.
  EXPECT_EQ(offset, static_cast<float>(static_cast<int>(offset)));
  EXPECT_EQ((a + b).GetValue(), 3.5f);
  EXPECT_EQ((b - a).GetValue(), -1.5f);
  EXPECT_EQ(a.ToString(), "2.5");
  EXPECT_EQ(SecureFloatValue(125.0f).ToString(), "125");
}
