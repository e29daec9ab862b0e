/*
 * Registers the shared test components under the names scene files use.
 */
#include "test_components.h"

NIMBORA_REGISTER_LOCAL_COMPONENT(content_test::Holder, "test.Holder", engine::Component)
NIMBORA_REGISTER_LOCAL_COMPONENT(content_test::WakeProbe, "test.WakeProbe", engine::Component)
