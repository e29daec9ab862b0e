#pragma once
// How the level-part authoring tools record a placed object and rebuild it: the angle about the
// viewing axis, and a copy of a named template put back at a recorded placement.

#include <string_view>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"

// The angle of the local rotation about the viewing axis, in degrees from 0 up to 360.
float ViewAxisDegrees(const engine::Transform& transform);

// A copy of the template `name` at world position (x, y, 0), turned by `degrees` about the viewing
// axis, under `parent`, with local scale (x, y, 0). Throws engine::ContentError when the resource
// folder has no such template (or cannot load it).
engine::SceneObject& PlaceTemplate(std::string_view name, engine::Vec2 position, float degrees,
                                   engine::Vec2 scale, engine::SceneObject& parent);
