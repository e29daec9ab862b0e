#include "engine/render/sorting_layers.h"

#include <algorithm>
#include <ostream>

namespace engine {
namespace {
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> backToFront) {
  if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end())
    backToFront.insert(backToFront.begin(), "Default");
  Layers() = std::move(backToFront);
  ++s_changes;
}

void SortingLayers::Reset() {
  Layers() = {"Default"};
  ++s_changes;
}

const std::vector<std::string>& SortingLayers::Names() {
  return Layers();
}

int SortingLayers::IndexOf(std::string_view name) {
  const auto& layers = Layers();
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i);
  return -1;
}

std::ostream& operator<<(std::ostream& out, const SortingLayerName& name) {
  return out << name.str();
}

}  // namespace engine
