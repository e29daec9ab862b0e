#pragma once
// Sizes the engine's lists of enabled renderers, effects, sound sources, animations and physics
// components, and each collider's list of shapes, for the busiest moment the loaded content can
// make: everything of the open scenes enabled at once, the pools' spare copies included. Called once a run's
// content and pools are made, so that the run itself never grows those lists.

namespace engine {
class Engine;
}

void ReserveForLoadedContent(engine::Engine& engine);
