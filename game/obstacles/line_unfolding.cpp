#include "game/obstacles/line_unfolding.h"

#include <algorithm>

namespace line_unfolding {

engine::Routine ShowElements(const std::vector<engine::Ref<engine::SceneObject>>& elements, int& next,
                             int length, engine::WaitSeconds wait) {
  while (next <= length - 1) {
    const size_t index = static_cast<size_t>(next);
    if (index < elements.size() && elements[index]) elements[index]->SetActive(true);
    ++next;
    co_await wait;
  }
}

engine::Routine DrawTrace(engine::Ref<engine::LineRenderer> drawing,
                          const std::vector<engine::Vec2>& positions, int& next, int length, int pointCount,
                          engine::WaitSeconds wait) {
  if (!drawing) co_return;
  drawing->SetPositionCount(pointCount);
  drawing->sceneObject().SetActive(true);
  const int steps = std::min(length, static_cast<int>(positions.size()));
  while (drawing && next <= steps - 1) {
    const engine::Vec2 point = positions[static_cast<size_t>(next)];
    for (int i = next; i < drawing->positionCount(); ++i) drawing->SetPosition(i, {point.x, point.y, 0.0f});
    ++next;
    co_await wait;
  }
}

void FoldBack(const std::vector<engine::Ref<engine::SceneObject>>& elements,
              const std::vector<engine::Vec2>& positions, int length, engine::LineRenderer* drawing) {
  if (drawing) drawing->sceneObject().SetActive(false);
  const size_t count =
      std::min({static_cast<size_t>(std::max(length, 0)), elements.size(), positions.size()});
  for (size_t i = count; i-- > 0;) {
    engine::SceneObject* element = elements[i].get();
    if (!element) continue;
    element->SetActive(false);
    element->transform().SetLocalPosition({positions[i].x, positions[i].y, 0.0f});
  }
}

}  // namespace line_unfolding
