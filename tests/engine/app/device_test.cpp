/*
 * Checks that the device identifier stays the same between calls, and that an option overrides the
 * environment, which overrides the machine's own value.
 */
#include "engine/app/device.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(DeviceTest, IdentifierIsStableAsciiAndOverridable) {
  ::unsetenv("NIMBORA_DEVICE_ID");
  engine::Device::SetUniqueIdentifier("");
  const std::string machine = engine::Device::UniqueIdentifier();
  // The machine's value is 40 lower-case hexadecimal digits.
  EXPECT_EQ(machine.size(), 40u);
  EXPECT_EQ(machine.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(engine::Device::UniqueIdentifier(), machine);

  ::setenv("NIMBORA_DEVICE_ID", "from-environment", 1);
  EXPECT_EQ(engine::Device::UniqueIdentifier(), "from-environment");
  engine::Device::SetUniqueIdentifier("from-option");
  EXPECT_EQ(engine::Device::UniqueIdentifier(), "from-option");

  engine::Device::SetUniqueIdentifier("");
  ::unsetenv("NIMBORA_DEVICE_ID");
  // With both overrides gone the first value must return unchanged.
  EXPECT_EQ(engine::Device::UniqueIdentifier(), machine);
}
