/*
 * Holds the routines and helpers behind lines that unfold and fold back. ShowElements and
 * DrawTrace advance counters owned by the calling component, one step per wait, so the caller must
 * set the counters before starting them. CheckContent rejects rows that lack elements or
 * positions, and FoldBack undoes what both routines show.
 */
#include "game/obstacles/line_unfolding.h"

#include <algorithm>
#include <string>

#include "game/obstacles/obstacle_content.h"

namespace line_unfolding {

engine::Routine ShowElements(const std::vector<engine::Ref<engine::SceneObject>>& elements, int& next,
                             int length, engine::WaitSeconds wait) {
  while (next <= length - 1) {
    const size_t index = static_cast<size_t>(next);
    // An entry that is unset or out of range is skipped but still takes its wait, so the pace
    // stays even.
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
  // The smaller count keeps the index inside positions.
  const int steps = std::min(length, static_cast<int>(positions.size()));
  while (drawing && next <= steps - 1) {
    const engine::Vec2 point = positions[static_cast<size_t>(next)];
    // With 4 points and next at 1, points 1, 2 and 3 all go to positions[1], so no later point
    // pulls the line elsewhere.
    for (int i = next; i < drawing->positionCount(); ++i) drawing->SetPosition(i, {point.x, point.y, 0.0f});
    ++next;
    co_await wait;
  }
}

void CheckContent(const engine::Component& owner, const char* elementsField,
                  const std::vector<engine::Ref<engine::SceneObject>>& elements, const char* positionsField,
                  const std::vector<engine::Vec2>& positions, bool isUseTrail,
                  const engine::Ref<engine::LineRenderer>& drawing) {
  // Spare positions are accepted; too few are a fault.
  if (positions.size() < elements.size())
    ThrowContentFault(owner, positionsField,
                      "has " + std::to_string(positions.size()) + " positions for " +
                          std::to_string(elements.size()) + " entries of " + elementsField);
  for (size_t i = 0; i < elements.size(); ++i)
    if (!elements[i]) ThrowContentFault(owner, elementsField, "entry " + std::to_string(i) + " is not set");
  if (isUseTrail) RequireSet(owner, "trail", drawing);
  // On a shared object, hiding the trail would also deactivate the line's own component.
  if (drawing && &drawing->sceneObject() == &owner.sceneObject())
    ThrowContentFault(owner, "trail", "must sit on an object of its own: the line hides and shows it");
}

void FoldBack(const std::vector<engine::Ref<engine::SceneObject>>& elements,
              const std::vector<engine::Vec2>& positions, int length, engine::LineRenderer* drawing) {
  if (drawing) drawing->sceneObject().SetActive(false);
  // A negative length becomes 0 before the cast, which would otherwise give a huge count. Length 5
  // with 4 elements and 6 positions gives 4.
  const size_t count =
      std::min({static_cast<size_t>(std::max(length, 0)), elements.size(), positions.size()});
  // Testing before the decrement lets an unsigned index reach 0 and stop: a count of 3 visits 2,
  // 1, 0.
  for (size_t i = count; i-- > 0;) {
    engine::SceneObject* element = elements[i].get();
    if (!element) continue;
    element->SetActive(false);
    element->transform().SetLocalPosition({positions[i].x, positions[i].y, 0.0f});
  }
}

}  // namespace line_unfolding
