#include "engine/animation/state_machine_behaviour.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace engine {
namespace {
std::map<std::string, StateBehaviourType, std::less<>>& Types() {
  static std::map<std::string, StateBehaviourType, std::less<>> types;
  return types;
}
}  // namespace

const StateBehaviourType* StateBehaviourRegistry::Find(std::string_view name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : &it->second;
}

void StateBehaviourRegistry::Add(StateBehaviourType type) {
  if (Types().count(type.name)) {
    // Two classes under one name is a build fault: stop before a controller gets the wrong one.
    std::fprintf(stderr, "state behaviour registered twice: %s\n", type.name.c_str());
    std::abort();
  }
  std::string name = type.name;
  Types().emplace(std::move(name), std::move(type));
}

}  // namespace engine
