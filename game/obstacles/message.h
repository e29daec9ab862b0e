#pragma once
// An event with one whole-number argument, for callbacks that a scene wires between its objects.

#include "engine/core/event.h"

using Message = engine::Event<int>;
