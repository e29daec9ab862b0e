/*
 * Tests how components described by Reflect are loaded from JSON, copied and called by name.
 * Loading goes field by field: the type finds the field along its chain of bases, the field's
 * loader converts the value, and the context turns paths into objects and supplies the file and
 * object names used in errors. The two test components are registered under text names, which the
 * listener records in JSON use to find them.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/reflect/type_registry.h"

using namespace engine;

namespace {

struct Reward {
  int coins = 0;
  std::string label;
  // These names are the keys a JSON record may use; another key is refused with this list in the
  // message.
  static void Reflect(TypeBuilder<Reward>& t) {
    t.Field("coins", &Reward::coins).Field("label", &Reward::label);
  }
};

class Counter : public Component {
  NIMBORA_COMPONENT(Counter)
 public:
  int total = 0;
  float speed = 1.5f;
  Vec3 offset{0, 0, 0};
  Color tint;
  std::vector<Reward> rewards;
  Ref<SceneObject> target;
  Event<> onFull;
  Event<float> onValue;
  // Not listed in Reflect, so copying must pass it by.
  int m_notAField = 0;

  void Add(int amount) { total += amount; }
  void Bump() { total += 1; }
  static void Reflect(TypeBuilder<Counter>& t) {
    t.Field("total", &Counter::total)
        .Field("speed", &Counter::speed)
        .Field("offset", &Counter::offset)
        .Field("tint", &Counter::tint)
        .Field("rewards", &Counter::rewards)
        .Field("target", &Counter::target)
        .Field("onFull", &Counter::onFull)
        .Field("onValue", &Counter::onValue)
        .Op("Add", &Counter::Add)
        .Op("Bump", &Counter::Bump);
  }
};

class SpecialCounter : public Counter {
  NIMBORA_COMPONENT(SpecialCounter)
 public:
  bool special = false;
  // Lists only its own field. Those of Counter are reached through the base named at registration.
  static void Reflect(TypeBuilder<SpecialCounter>& t) { t.Field("special", &SpecialCounter::special); }
};

// Resolves paths among a fixed set of objects, as a content file would.
class FixedContext : public LoadContext {
 public:
  std::map<std::string, SceneObject*> objects;
  // Gives null both for a value that is not text and for an unknown path; the latter surfaces as
  // the "no object at" error of the field.
  SceneObject* ResolveObject(const nlohmann::json& reference) override {
    if (!reference.is_string()) return nullptr;
    auto it = objects.find(reference.get<std::string>());
    return it == objects.end() ? nullptr : it->second;
  }
};

// Searches the fields of the type and its bases and loads the one that matches. A ContentError
// from the loader passes through to the caller, and a name that matches nothing fails the test
// rather than being skipped.
void LoadField(Component& c, const std::string& name, const nlohmann::json& value, LoadContext& ctx) {
  const TypeInfo& type = c.GetType();
  bool found = false;
  type.ForEachField(c, [&](const FieldInfo& f, void* self) {
    if (f.name == name) {
      f.load(self, value, ctx);
      found = true;
    }
  });
  ASSERT_TRUE(found) << name;
}

}  // namespace

NIMBORA_REGISTER_LOCAL_COMPONENT(Counter, "test.Counter", engine::Component)
NIMBORA_REGISTER_LOCAL_COMPONENT(SpecialCounter, "test.SpecialCounter", Counter)

TEST(Fields, LoadValuesRecordsReferencesAndListeners) {
  Engine engine;
  SceneObject* a = SceneObject::Create("A");
  SceneObject* b = SceneObject::Create("B");
  auto* counter = a->AddComponent<Counter>();
  FixedContext ctx;
  ctx.file = "scenes/Test.json";
  ctx.objectPath = "A";
  ctx.objects = {{"A", a}, {"B", b}};

  LoadField(*counter, "total", 4, ctx);
  LoadField(*counter, "offset", {1, 2, 3}, ctx);
  // The last two hex digits are alpha: 80 is 128 of 255.
  LoadField(*counter, "tint", "#ff000080", ctx);
  LoadField(*counter, "rewards", R"([{"coins": 3, "label": "x"}, {"coins": 5}])"_json, ctx);
  LoadField(*counter, "target", "B", ctx);
  LoadField(*counter, "onFull",
            R"([{"target": "A", "component": "test.Counter", "operation": "Add", "argument": 10}])"_json,
            ctx);
  EXPECT_EQ(counter->total, 4);
  EXPECT_EQ(counter->offset, Vec3(1, 2, 3));
  EXPECT_NEAR(counter->tint.a, 128.0f / 255.0f, 1e-6f);
  ASSERT_EQ(counter->rewards.size(), 2u);
  EXPECT_EQ(counter->rewards[1].coins, 5);
  EXPECT_EQ(counter->target.get(), b);
  // onFull passes no arguments, so Add receives the 10 stored with the listener: 4 + 10 = 14.
  counter->onFull.Invoke();
  EXPECT_EQ(counter->total, 14);
}

TEST(Fields, ErrorsNameFileObjectAndField) {
  Engine engine;
  SceneObject* a = SceneObject::Create("A");
  auto* counter = a->AddComponent<Counter>();
  FixedContext ctx;
  ctx.file = "scenes/Test.json";
  ctx.objectPath = "Root/A";
  struct Case {
    const char* field;
    nlohmann::json value;
    const char* message;
  };
  // One counter serves the whole table, since a case is meant to fail. The field part of a message
  // leads down to the culprit, as in rewards[1].coins for the second record, counting from 0.
  const Case cases[] = {
      {"total", "four",
       "scenes/Test.json: object 'Root/A', field 'total': expected a whole number, found \"four\""},
      {"rewards", R"([{"coins": 1}, {"coins": true}])"_json,
       "scenes/Test.json: object 'Root/A', field 'rewards[1].coins': expected a whole number, found true"},
      {"rewards", R"([{"gold": 1}])"_json,
       "scenes/Test.json: object 'Root/A', field 'rewards[0].gold': unknown key 'gold' (allowed: coins, "
       "label)"},
      {"target", "Nowhere", "scenes/Test.json: object 'Root/A', field 'target': no object at \"Nowhere\""},
      {"offset",
       {1, 2},
       "scenes/Test.json: object 'Root/A', field 'offset': expected a list of 3 numbers, found [1,2]"},
      {"onFull", R"([{"target": "A", "component": "test.Counter", "operation": "Nope"}])"_json,
       "scenes/Test.json: object 'Root/A', field 'onFull[0]': component test.Counter has no operation "
       "'Nope'"},
      {"onFull",
       R"([{"target": "A", "component": "test.Counter", "operation": "Add", "argument": "ten"}])"_json,
       "scenes/Test.json: object 'Root/A', field 'onFull[0]': operation 'Add' of test.Counter cannot take "
       "the "
       "argument \"ten\""},
  };
  ctx.objects = {{"A", a}};
  for (const Case& c : cases) {
    try {
      LoadField(*counter, c.field, c.value, ctx);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.field;
    } catch (const ContentError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(Fields, CopyFieldsCopiesEveryDeclaredFieldOfTheChainOnly) {
  Engine engine;
  SceneObject* a = SceneObject::Create("A");
  SceneObject* b = SceneObject::Create("B");
  auto* source = a->AddComponent<SpecialCounter>();
  source->total = 9;
  source->special = true;
  source->rewards = {{2, "two"}};
  // The reference is copied as it is: the copy still points at b, which here is the object holding
  // the copy.
  source->target = b;
  source->m_notAField = 5;
  source->onValue.AddListener([](float) {});  // listeners added in code are not fields
  auto* copy = b->AddComponent<SpecialCounter>();
  CopyFields(*copy, *source);
  EXPECT_EQ(copy->total, 9);
  EXPECT_TRUE(copy->special);
  EXPECT_EQ(copy->rewards[0].label, "two");
  EXPECT_EQ(copy->target.get(), b);
  EXPECT_EQ(copy->m_notAField, 0);
  EXPECT_EQ(copy->onValue.ListenerCount(), 0u);
  EXPECT_EQ(DumpFields(*copy)["special"], true);
  EXPECT_TRUE(SpecialCounter::StaticType().IsA(Counter::StaticType()));
  EXPECT_EQ(TypeRegistry::Find("test.SpecialCounter"), &SpecialCounter::StaticType());
}

TEST(Fields, OperationsAreInvokedByName) {
  Engine engine;
  auto* counter = SceneObject::Create("A")->AddComponent<SpecialCounter>();
  const nlohmann::json three = 3;
  // 0 + 3 by Add, then 1 by Bump makes 4. An unknown name returns false instead of throwing.
  EXPECT_TRUE(counter->GetType().Invoke(*counter, "Add", &three));  // declared on the base type
  EXPECT_TRUE(counter->GetType().Invoke(*counter, "Bump", nullptr));
  EXPECT_FALSE(counter->GetType().Invoke(*counter, "Missing", nullptr));
  EXPECT_EQ(counter->total, 4);
}
