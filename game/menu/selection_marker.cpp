/*
 * Shows a mark through the marker's tint and sprite, hiding it with a transparent color instead of
 * disabling the image.
 */
#include "game/menu/selection_marker.h"

#include "engine/core/color.h"

void ShowSelectionMark(engine::Image* marker,
                       const std::vector<std::shared_ptr<engine::Sprite>>& markerSprites,
                       SelectionMark mark) {
  if (!marker) return;
  if (mark == SelectionMark::NONE) {
    marker->color = engine::Color::Clear();
    return;
  }
  const size_t sprite = mark == SelectionMark::IN_USE ? 2 : 1;
  // Two sprites are enough for OWNED (index 1) but not for IN_USE (index 2).
  if (sprite >= markerSprites.size()) return;
  marker->color = engine::Color::White();
  marker->sprite = markerSprites[sprite];
}
