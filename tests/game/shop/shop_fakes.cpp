/*
 * Registers the shop fakes as components under their base types, so tests can add them.
 */
#include "shop_fakes.h"

NIMBORA_REGISTER_LOCAL_COMPONENT(shop_test::FakeCharacterRoom, "test.FakeCharacterRoom", AState)
NIMBORA_REGISTER_LOCAL_COMPONENT(shop_test::FakeGameOver, "test.FakeGameOver", AState)
NIMBORA_REGISTER_LOCAL_COMPONENT(shop_test::PricedPowerUp, "test.PricedPowerUp", Consumable)
