#pragma once
// The marker of a strip icon: sprite 2 for in use, sprite 1 for owned, and fully transparent for
// neither. Character and accessory icons share the rule.

#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/image.h"

enum class SelectionMark { NONE, OWNED, IN_USE };

// A marker that is missing, or a sprite list too short for the mark, is left as it is.
void ShowSelectionMark(engine::Image* marker,
                       const std::vector<std::shared_ptr<engine::Sprite>>& markerSprites, SelectionMark mark);
