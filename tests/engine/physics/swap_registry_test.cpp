/*
 * Checks a registry that lists pointers to items while each item holds its own slot, so that list
 * and slots must agree. The items are declared before the registry and so outlive it.
 */
#include "engine/physics/swap_registry.h"

#include <gtest/gtest.h>

#include <vector>

using engine::RegistrySlot;
using engine::SwapRegistry;

namespace {

struct Item {
  RegistrySlot slot;
};
using Registry = SwapRegistry<Item, &Item::slot>;

std::vector<Item*> Listed(const Registry& registry) {
  return {registry.begin(), registry.end()};
}

TEST(SwapRegistryTest, RemovalMovesTheLastItemIntoTheGap) {
  Item a, b, c;
  Registry registry;
  for (Item* item : {&a, &b, &c}) EXPECT_TRUE(registry.Add(*item));
  EXPECT_FALSE(registry.Add(b));  // listed once only
  EXPECT_TRUE(registry.Remove(a));
  // c fills the place of a, so the order is not kept, and its own slot must follow to index 0.
  EXPECT_EQ(Listed(registry), (std::vector<Item*>{&c, &b}));
  EXPECT_EQ(c.slot.index, 0u);
  EXPECT_FALSE(registry.Remove(a));
  EXPECT_FALSE(registry.Contains(a));
  EXPECT_TRUE(registry.Contains(c));
  EXPECT_TRUE(registry.Remove(b));  // the last one
  EXPECT_TRUE(registry.Remove(c));
  EXPECT_TRUE(registry.empty());
  EXPECT_EQ(registry.Check("item"), "");
}

TEST(SwapRegistryTest, CheckNamesAnItemThatLostItsPlace) {
  Item a, b;
  Registry registry;
  registry.Add(a);
  registry.Add(b);
  EXPECT_EQ(registry.Check("item"), "");
  // Index 0 belongs to a, so b no longer counts as contained.
  b.slot.index = 0;
  EXPECT_EQ(registry.Check("item"), "item 1 believes it stands at 0");
  EXPECT_FALSE(registry.Contains(b));
  b.slot = {1, false};
  EXPECT_EQ(registry.Check("item"), "item 1 is listed but not marked so");
}

}  // namespace
