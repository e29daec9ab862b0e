#pragma once
// The game's one registration entry: every program calls it once at start, before it loads
// content. It registers the engine's types first, then the game's own.

void RegisterGameTypes();
