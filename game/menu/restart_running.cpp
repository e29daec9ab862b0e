#include "game/menu/restart_running.h"

NIMBORA_REGISTER_STATE_BEHAVIOUR(RestartRunning, "RestartRunning")
