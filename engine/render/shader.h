#pragma once
// Global shader values: floats by name that every material's shader can read (the character's
// damage and blinking looks). Values belong to the current engine, so each test starts clean.

#include <string_view>

namespace engine {

class Shader {
 public:
  // A stable number for a property name; the same name always gives the same number.
  static int PropertyToID(std::string_view name);
  static void SetGlobalFloat(std::string_view name, float value);
  static void SetGlobalFloat(int id, float value);
  // 0 for a value that was never set.
  static float GetGlobalFloat(std::string_view name);
  static float GetGlobalFloat(int id);
};

}  // namespace engine
