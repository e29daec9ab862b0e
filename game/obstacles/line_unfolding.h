#pragma once
// The unfolding that growing lines and folded coin lines share: hidden elements shown one after
// another, a line drawing that runs ahead of them through the same positions, and the fold back
// that hides the elements again at their authored places.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/render/line_renderer.h"

namespace line_unfolding {

// Shows elements[next] and moves on, one element per wait, until `length` are shown. The
// references belong to the component that runs the routine, which the routine never outlives.
engine::Routine ShowElements(const std::vector<engine::Ref<engine::SceneObject>>& elements, int& next,
                             int length, engine::WaitSeconds wait);

// Gives the drawing `pointCount` points and shows it; then each step puts point `next` and all
// later ones on positions[next], so the drawing always ends at its newest point. Ends early
// when the drawing goes away.
engine::Routine DrawTrace(engine::Ref<engine::LineRenderer> drawing,
                          const std::vector<engine::Vec2>& positions, int& next, int length, int pointCount,
                          engine::WaitSeconds wait);

// Fails with a content fault of `owner` unless every element is set and has a position, and a
// drawing in use is set and sits on an object of its own (the line hides and shows that object).
void CheckContent(const engine::Component& owner, const char* elementsField,
                  const std::vector<engine::Ref<engine::SceneObject>>& elements, const char* positionsField,
                  const std::vector<engine::Vec2>& positions, bool isUseTrail,
                  const engine::Ref<engine::LineRenderer>& drawing);

// Hides the drawing and, last to first, hides the first `length` elements and puts each back
// at its position.
void FoldBack(const std::vector<engine::Ref<engine::SceneObject>>& elements,
              const std::vector<engine::Vec2>& positions, int length, engine::LineRenderer* drawing);

}  // namespace line_unfolding
