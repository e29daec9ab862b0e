/*
 * Registers the coin component, whose behaviour is written inline in its header.
 */
#include "game/obstacles/coin.h"

NIMBORA_REGISTER_COMPONENT(Coin, "Coin", engine::Component)
