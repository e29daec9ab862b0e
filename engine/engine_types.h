#pragma once
// The engine's one registration entry: every program calls it (through its game's entry) once,
// before it loads content, so that content can name every engine component type.

namespace engine {

void RegisterEngineTypes();

}  // namespace engine
