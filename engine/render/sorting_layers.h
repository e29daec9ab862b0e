#pragma once
// The project's sorting layers, back to front. Renderers name one; within a layer the order
// number decides. A project-wide setting made once at start-up from the content.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  // Replaces the list; "Default" is added at the front when the list lacks it.
  static void Set(std::vector<std::string> backToFront);
  static void Reset();  // just "Default"
  static const std::vector<std::string>& Names();
  // Position of the layer from the back, or -1 for a name that is not a layer.
  static int IndexOf(std::string_view name);
};

}  // namespace engine
