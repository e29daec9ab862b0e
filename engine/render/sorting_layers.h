#pragma once
// The project's sorting layers, back to front. Renderers name one; within a layer the order
// number decides. A project-wide setting made once at start-up from the content.

#include <cstdint>
#include <iosfwd>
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
  // Moves whenever the list is replaced, so that positions found in it can be kept until then.
  static uint32_t changeCount() { return s_changes; }

 private:
  inline static uint32_t s_changes = 0;
};

// The sorting layer a renderer names. It counts its own changes, so that the layer's position
// can be kept and looked up again only after one, rather than the name compared every frame.
class SortingLayerName {
 public:
  explicit SortingLayerName(std::string name = "Default") : m_name(std::move(name)) {}
  SortingLayerName(const SortingLayerName& other) : m_name(other.m_name) {}
  SortingLayerName& operator=(const SortingLayerName& other) {
    return *this = std::string_view(other.m_name);
  }
  SortingLayerName& operator=(std::string_view name) {
    m_name = name;
    ++m_changes;
    return *this;
  }

  const std::string& str() const { return m_name; }
  // Starts at 1, so that a count kept as 0 is out of date from the start.
  uint32_t changeCount() const { return m_changes; }

  friend bool operator==(const SortingLayerName& a, std::string_view b) { return a.m_name == b; }
  friend std::ostream& operator<<(std::ostream& out, const SortingLayerName& name);

 private:
  std::string m_name;
  uint32_t m_changes = 1;
};

}  // namespace engine
