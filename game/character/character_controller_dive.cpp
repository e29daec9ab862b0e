#include "game/character/character_controller_dive.h"

NIMBORA_REGISTER_COMPONENT(CharacterControllerDive, "CharacterControllerDive", engine::Component)
