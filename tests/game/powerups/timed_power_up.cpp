/*
 * Registers the two test components under type names of their own.
 */
#include "timed_power_up.h"

NIMBORA_REGISTER_LOCAL_COMPONENT(powerups_test::TimedPowerUp, "test.TimedPowerUp", Consumable)
NIMBORA_REGISTER_LOCAL_COMPONENT(powerups_test::PowerUpTicker, "test.PowerUpTicker", engine::Component)
