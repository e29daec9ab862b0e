/*
 * Checks how pools make, hand out, reset and take back elements, first with plain structs and then
 * with scene objects and components. The plain tests share a fixture that owns what its factory
 * makes and numbers it by creation, so an id tells which element came out. Between the two groups,
 * a pool that cannot grow is used inside a component's Update, to see how the engine treats the
 * exception. The scene tests share an engine, a template with a marker component and a list object
 * to put copies under.
 */
#include "game/framework/pool.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/reflect/type_registry.h"

using namespace engine;
using namespace RuraDARizoravor::Experemental::Utilities;

namespace {

struct Item {
  int id = 0;
  int resets = 0;
};

class Marker : public Component {
  NIMBORA_COMPONENT(Marker)
 public:
  int initialized = 0;
};

// Plain elements owned by the test; the pool only hands them round.
class PlainPoolTest : public ::testing::Test {
 protected:
  // The id is the vector's size after the push, so ids start at 1. The items sit behind
  // unique_ptr, so the pointers given to the pool stay valid when the vector reallocates. The
  // lambda holds the fixture's this pointer and must not be called after the fixture is gone.
  Pool<Item>::Factory Factory() {
    return [this] {
      items.push_back(std::make_unique<Item>());
      items.back()->id = static_cast<int>(items.size());
      return items.back().get();
    };
  }
  std::vector<std::unique_ptr<Item>> items;
};

}  // namespace

NIMBORA_REGISTER_LOCAL_COMPONENT(Marker, "test.PoolMarker", engine::Component)

TEST_F(PlainPoolTest, NullFactoryIsRefusedByName) {
  try {
    Pool<Item> pool(nullptr);
    FAIL() << "a pool without a factory was built";
  } catch (const std::invalid_argument& e) {
    // Only the argument's name is looked for, so the rest of the message may change freely.
    EXPECT_NE(std::string(e.what()).find("factory"), std::string::npos) << e.what();
  }
}

TEST_F(PlainPoolTest, TakesTheLastAvailableAndGrowsByOneWhenEmpty) {
  Pool<Item> pool(Factory(), 3);
  EXPECT_EQ(pool.CountAll(), 3u);
  EXPECT_EQ(pool.CountAvailable(), 3u);

  // The three elements made up front have ids 1, 2 and 3 and are taken from the end.
  EXPECT_EQ(pool.Get()->id, 3);
  EXPECT_EQ(pool.Get()->id, 2);
  EXPECT_EQ(pool.Get()->id, 1);
  EXPECT_EQ(pool.CountAvailable(), 0u);
  // With nothing available, one element is made and goes straight out: the total rises to 4 while
  // the available count stays at 0.
  EXPECT_EQ(pool.Get()->id, 4);
  EXPECT_EQ(pool.CountAll(), 4u);
  EXPECT_EQ(pool.CountAvailable(), 0u);
}

TEST_F(PlainPoolTest, ResetRunsOnGetAndAnOverrideReplacesIt) {
  Pool<Item> pool(
      Factory(), [](Item* item) { ++item->resets; }, 2);
  Item* first = pool.Get();
  // One reset after one Get shows that making the elements up front ran none.
  EXPECT_EQ(first->resets, 1);
  Item* second = pool.Get([](Item* item) { item->resets = 100; });
  // A value of 101 would mean that the pool's own reset also ran after the override.
  EXPECT_EQ(second->resets, 100);
  pool.Return(first);
  EXPECT_EQ(pool.Get(), first);
  // The count goes from 1 to 2 over a Return and a Get, so only one of the two calls resets, not
  // both.
  EXPECT_EQ(first->resets, 2);
}

TEST_F(PlainPoolTest, ReturningAnAvailableOrForeignItemFails) {
  Pool<Item> pool(Factory(), 1);
  Item* item = pool.Get();
  EXPECT_TRUE(pool.Contains(item));
  pool.Return(item);
  Item stranger;
  EXPECT_FALSE(pool.Contains(&stranger));
  // Both must fail alike: the first was made by the pool but is already back, the second never
  // belonged to it.
  for (Item* wrong : {item, &stranger}) {
    try {
      pool.Return(wrong);
      FAIL() << "returned an item the pool does not hold out";
    } catch (const std::logic_error& e) {
      const std::string message = e.what();
      // Searching backwards from position 0 can match only at the very start, so this is a prefix
      // test.
      EXPECT_EQ(message.rfind("Trying to return an item to a pool that does not contain it: ", 0), 0u)
          << message;
      EXPECT_NE(message.find(", RuraDARizoravor.Experemental.Utilities.Pool"), std::string::npos) << message;
    }
  }
  // The refused returns added nothing; a second entry for the same item would let two callers hold
  // it at once.
  EXPECT_EQ(pool.CountAvailable(), 1u);
}

TEST_F(PlainPoolTest, ReturnAllReturnsOnlyTheItemsOutInCreationOrder) {
  Pool<Item> pool(Factory(), 4);
  std::vector<Item*> out = {pool.Get(), pool.Get(), pool.Get()};  // 4, 3, 2; item 1 stays available
  std::vector<int> order;
  pool.ReturnAll([&](Item* item) { order.push_back(item->id); });
  // The items went out as 4, 3, 2 but are called back as 2, 3, 4, and item 1, which was never out,
  // gets no callback.
  EXPECT_EQ(order, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(pool.CountAvailable(), 4u);
  // Items 2, 3 and 4 were put behind the waiting item 1, so 4 is last and comes out first.
  EXPECT_EQ(pool.Get()->id, 4);
}

TEST_F(PlainPoolTest, FactoryThatMakesNothingFailsToGrow) {
  Pool<Item> pool(&Pool<Item>::DummyFactory, 2);
  // The requested capacity of 2 leaves no elements, as what this factory gives is not counted.
  EXPECT_EQ(pool.CountAll(), 0u);
  try {
    pool.Get();
    FAIL() << "an empty pool handed out an element";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Failed to grow pool");
  }
}

namespace {

// Takes from a pool that cannot grow each frame, as a list filled past its pool would.
class GreedyList : public Component {
  NIMBORA_COMPONENT(GreedyList)
 public:
  Pool<Item> pool{&Pool<Item>::DummyFactory};
  int frames = 0;
  void Update() override {
    // Counted before Get throws, so the test can tell that Update was called again after the first
    // failure.
    ++frames;
    pool.Get();
  }
};

}  // namespace

NIMBORA_REGISTER_LOCAL_COMPONENT(GreedyList, "test.GreedyList", engine::Component)

TEST(PoolInAFrame, FailingToGrowIsLoggedAndTheGameGoesOn) {
  Engine engine;
  LogCapture log;
  auto* list = SceneObject::Create("Shop")->AddComponent<GreedyList>();
  engine.StepFrames(2, 0.02f);
  EXPECT_EQ(list->frames, 2);
  // Two frames give two equal messages: the first failure neither disables the component nor
  // silences later ones.
  EXPECT_EQ(
      log.Messages(LogLevel::Error),
      (std::vector<std::string>(2, "Exception in Update of test.GreedyList on 'Shop': Failed to grow pool")));
}

class ScenePoolTest : public ::testing::Test {
 protected:
  ScenePoolTest() {
    original = engine.CreateTemplateRoot("Row");
    marker = original->AddComponent<Marker>();
    list = SceneObject::Create("List");
  }
  Engine engine;
  SceneObject* original;
  Marker* marker;
  SceneObject* list;
};

TEST_F(ScenePoolTest, ObjectTemplatePoolKeepsWaitingCopiesInactive) {
  int resets = 0;
  AutoSceneObjectTemplatePool pool(
      original, [&](SceneObject* copy) { copy->transform().SetParent(&list->transform(), false); },
      [&](SceneObject*) { ++resets; }, 2);
  ASSERT_EQ(pool.CountAll(), 2u);
  ASSERT_EQ(list->transform().childCount(), 2);  // made by the template factory and set up
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(list->transform().GetChild(i)->sceneObject().activeSelf());

  SceneObject* row = pool.Get();
  EXPECT_EQ(row->name(), "Row");
  EXPECT_TRUE(row->activeInHierarchy());
  // Two copies were made and one was taken, so the reset belongs to Get and not to creation.
  EXPECT_EQ(resets, 1);
  pool.Return(row);
  EXPECT_FALSE(row->activeSelf());
}

TEST_F(ScenePoolTest, ComponentTemplatePoolMakesCopiesOfTheTemplatesObject) {
  AutoComponentTemplatePool<Marker> pool(
      marker, [](Marker* m) { ++m->initialized; }, nullptr, 2);
  ASSERT_EQ(pool.CountAll(), 2u);
  Marker* taken = pool.Get();
  EXPECT_NE(taken, marker);
  // The setup counts up once when the copy is made; taking the copy does not run it again.
  EXPECT_EQ(taken->initialized, 1);
  EXPECT_TRUE(taken->sceneObject().activeInHierarchy());

  // Takes the second copy as well, so that ReturnAll has two objects to switch off.
  Marker* waiting = pool.Get();
  pool.ReturnAll();
  EXPECT_FALSE(taken->sceneObject().activeSelf());
  EXPECT_FALSE(waiting->sceneObject().activeSelf());
  EXPECT_EQ(pool.CountAvailable(), 2u);
}

TEST_F(ScenePoolTest, ElementDestroyedOutsideThePoolIsForgotten) {
  SceneObjectPool pool([this] { return Instantiate(*original); }, 2);
  for (SceneObject* waiting : pool.Elements()) EXPECT_FALSE(waiting->activeSelf());
  SceneObject* taken = pool.Get();
  SceneObject* other = pool.Get();
  pool.Return(other);
  // The order matters: returned last, this element would be the next one out, so destroying it
  // makes Get meet a dead entry.
  pool.Return(taken);
  DestroyImmediate(*taken);

  EXPECT_EQ(pool.Get(), other);
  SceneObject* fresh = pool.Get();
  EXPECT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeInHierarchy());
  // Two were made, one was forgotten and one was added, which gives 2 - 1 + 1 = 2.
  EXPECT_EQ(pool.CountAll(), 2u);
}
