// The queue of trolleys in motion: making room keeps the trolleys oldest first, also when the
// ring has wrapped round, and gives every slot room for the largest part.

#include "game/run/trolley_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TempStruct Carrying(int part, size_t objects) {
  TempStruct moving;
  moving.savedCollectionNumber = part;
  moving.trolleyChildes.resize(objects);
  return moving;
}

std::vector<int> Parts(const TrolleyQueue& queue) {
  std::vector<int> parts;
  for (size_t i = 0; i < queue.size(); ++i) parts.push_back(queue[i].savedCollectionNumber);
  return parts;
}

TEST(TrolleyQueueTest, MakingRoomKeepsTheTrolleysInOrderAndRoomForTheLargestPart) {
  TrolleyQueue queue;
  for (int part = 0; part < 5; ++part) queue.push_back(Carrying(part, 3));
  queue.pop_front();
  queue.pop_front();
  // Six slots: these two wrap round to the front of the ring.
  for (int part = 5; part < 8; ++part) queue.push_back(Carrying(part, 3));
  ASSERT_EQ(Parts(queue), (std::vector<int>{2, 3, 4, 5, 6, 7}));

  queue.Reserve(10, 40);
  EXPECT_EQ(Parts(queue), (std::vector<int>{2, 3, 4, 5, 6, 7}));
  for (int part = 8; part < 12; ++part) queue.push_back(Carrying(part, part == 11 ? 40 : 1));
  EXPECT_EQ(Parts(queue), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(queue.back().trolleyChildes.size(), 40u);
  for (size_t i = 0; i < queue.size(); ++i) EXPECT_GE(queue[i].trolleyChildes.capacity(), 40u) << i;

  // Less room than there are trolleys drops none of them.
  queue.Reserve(2, 1);
  EXPECT_EQ(queue.size(), 10u);
  EXPECT_EQ(queue.front().savedCollectionNumber, 2);
}

}  // namespace
