/*
 * Registers the two counting components under fixed names; a recorded death reports
 * "test.CountedObstacle".
 */
#include "game/character/character_fixture.h"

namespace character_test {

NIMBORA_REGISTER_LOCAL_COMPONENT(CountedObstacle, "test.CountedObstacle", Obstacle)
NIMBORA_REGISTER_LOCAL_COMPONENT(CountedPowerUp, "test.CountedPowerUp", Consumable)

}  // namespace character_test
