#pragma once
// Content faults of obstacles, growing lines and their trigger zones: what makes an authored
// object impossible to build, raised as a ContentError that names the object and the field.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace engine {
class SceneObject;
}

[[noreturn]] void ThrowContentFault(const engine::Component& component, std::string_view field,
                                    const std::string& problem);

// Fails unless `list` holds at least `count` entries, each of them set.
template <class List>
void RequireEntries(const engine::Component& component, std::string_view field, const List& list,
                    size_t count, std::string_view meaning) {
  if (list.size() < count)
    ThrowContentFault(component, field,
                      "needs at least " + std::to_string(count) + " entries (" + std::string(meaning) +
                          "), found " + std::to_string(list.size()));
  for (size_t i = 0; i < count; ++i)
    if (!list[i]) ThrowContentFault(component, field, "entry " + std::to_string(i) + " is not set");
}

// Fails when a reference the component cannot work without is empty.
template <class Reference>
void RequireSet(const engine::Component& component, std::string_view field, const Reference& reference) {
  if (!reference) ThrowContentFault(component, field, "is not set");
}

// Checks every obstacle, growing line, trigger zone, swan spawner and tilt body of a tree, inactive
// objects included: the content check calls it on each built template and scene root.
void CheckObstacleContent(engine::SceneObject& root);
