#pragma once
// State behaviours: small objects attached to a state of an animator controller, told when the
// state is entered, updated and left. Each animator gets instances of its own. A behaviour class
// registers by name, with its content fields in a Reflect function like a record:
//
//   class RandomPick : public engine::StateMachineBehaviour {
//    public:
//     int count = 1;
//     void OnStateEnter(engine::Animator& a, const engine::AnimatorStateInfo& s) override;
//     static void Reflect(engine::TypeBuilder<RandomPick>& t) { t.Field("count", &RandomPick::count); }
//   };
//   StateBehaviourRegistry::Register<RandomPick>("RandomPick");   // in the library's type entry
//
// A program's own behaviours (tests) may register from a static initialiser instead, with
// NIMBORA_REGISTER_STATE_BEHAVIOUR(RandomPick, "RandomPick"): a library's would be dropped at link time.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/reflect/type_registry.h"

namespace engine {

class Animator;

struct AnimatorStateInfo {
  const std::string* name = nullptr;
  int nameHash = 0;
  float length = 0.0f;          // seconds of the state's clip (0 without one)
  float normalizedTime = 0.0f;  // time in the state over the clip's length, growing past 1
  float speed = 1.0f;
  bool IsName(std::string_view n) const { return name && *name == n; }
};

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

struct StateBehaviourType {
  std::string name;
  std::function<std::unique_ptr<StateMachineBehaviour>()> create;
  // Sets the behaviour's fields from a content object (keys are field names).
  std::function<void(StateMachineBehaviour&, const nlohmann::json&, LoadContext&)> load;
};

class StateBehaviourRegistry {
 public:
  static const StateBehaviourType* Find(std::string_view name);
  template <class T>
  static bool Register(std::string name);

 private:
  static void Add(StateBehaviourType type);
};

template <class T>
bool StateBehaviourRegistry::Register(std::string name) {
  StateBehaviourType type;
  type.name = std::move(name);
  type.create = [] { return std::unique_ptr<StateMachineBehaviour>(new T()); };
  type.load = [](StateMachineBehaviour& b, const nlohmann::json& fields, LoadContext& ctx) {
    if constexpr (requires(TypeBuilder<T> & builder) { T::Reflect(builder); }) {
      field_detail::LoadRecord(RecordType<T>(), static_cast<T*>(&b), fields, ctx);
    } else if (!fields.empty()) {
      ctx.Fail("this state behaviour has no fields");
    }
  };
  Add(std::move(type));
  return true;
}

}  // namespace engine

#define NIMBORA_REGISTER_STATE_BEHAVIOUR(Type, Name)                                    \
  namespace {                                                                           \
  [[maybe_unused]] const bool NIMBORA_REGISTER_CONCAT(kBehaviourRegistered, __LINE__) = \
      ::engine::StateBehaviourRegistry::Register<Type>(Name);                           \
  }
