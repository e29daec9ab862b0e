#include "game/menu/restart_running.h"

