// The browser front end's parts that need no browser: the phone's motion as the engine's tilt,
// the device identifier kept with the save, and noticing the writes to copy to storage.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/web/data_folder_watch.h"
#include "app/web/device_identifier.h"
#include "app/web/motion_tilt.h"
#include "engine/files/atomic_file_writer.h"
#include "support/temp_folder.h"

namespace {

using engine::KeyCode;

TEST(MotionTilt, APhoneReadsAsTheEngineAccelerometer) {
  const double g = app::kStandardGravity;
  // Flat with its screen up, upright in portrait, and its right edge lowered.
  const engine::Vec3 flat = app::AccelerationFromMotion(0.0, 0.0, g);
  EXPECT_NEAR(flat.x, 0.0f, 1e-6f);
  EXPECT_NEAR(flat.z, -1.0f, 1e-6f);
  EXPECT_NEAR(app::AccelerationFromMotion(0.0, g, 0.0).y, -1.0f, 1e-6f);
  EXPECT_NEAR(app::AccelerationFromMotion(-0.5 * g, 0.0, 0.866 * g).x, 0.5f, 1e-6f);
}

TEST(MotionTilt, SteersWhileThePhoneReportsUnlessAnotherDeviceIsChosen) {
  app::MotionSteering motion;
  engine::InputFrame frame;
  frame.tiltDevice = engine::TiltDevice::Mouse;
  motion.Apply(frame, SteeringDevice::Any, 0.0);
  EXPECT_EQ(frame.tiltDevice, engine::TiltDevice::Mouse) << "no reading yet";

  motion.Reading(-0.5 * app::kStandardGravity, 0.0, 0.866 * app::kStandardGravity, 10.0);
  motion.Apply(frame, SteeringDevice::Any, 10.5);
  EXPECT_EQ(frame.tiltDevice, engine::TiltDevice::Accelerometer);
  EXPECT_NEAR(frame.acceleration.x, 0.5f, 1e-6f);

  struct Case {
    const char* what;
    SteeringDevice chosen;
    std::vector<KeyCode> held;
    double at;
  };
  for (const Case& c : {Case{"the keys are chosen", SteeringDevice::Keys, {}, 10.5},
                        Case{"a steering key is held", SteeringDevice::Any, {KeyCode::LeftArrow}, 10.5},
                        Case{"D is held", SteeringDevice::Any, {KeyCode::D}, 10.5},
                        Case{"the phone stopped reporting", SteeringDevice::Any, {}, 11.5}}) {
    engine::InputFrame keys;
    keys.tiltDevice = engine::TiltDevice::Keys;
    keys.keysHeld = c.held;
    motion.Apply(keys, c.chosen, c.at);
    EXPECT_EQ(keys.tiltDevice, engine::TiltDevice::Keys) << c.what;
  }

  // A browser without the sensor reports nothing usable: the last reading stands.
  motion.Reading(std::nan(""), 0.0, 0.0, 11.0);
  engine::InputFrame later;
  motion.Apply(later, SteeringDevice::Any, 11.0);
  EXPECT_NEAR(later.acceleration.x, 0.5f, 1e-6f);
}

TEST(DeviceIdentifier, IsMadeOnceAndKeptWithTheSave) {
  test::TempFolder folder("web-device");
  const std::string data = folder.Path("data");
  const std::string first = app::KeptDeviceIdentifier(data);
  EXPECT_TRUE(app::IsDeviceIdentifier(first)) << first;
  EXPECT_EQ(app::KeptDeviceIdentifier(data), first);

  test::TempFolder other("web-device");
  EXPECT_NE(app::KeptDeviceIdentifier(other.string()), first) << "each browser has its own";

  // A file that is not one of ours is replaced by a new identifier, which is then kept.
  folder.Write(std::string("data/") + app::kDeviceIdentifierFile, "not an identifier\n");
  const std::string replaced = app::KeptDeviceIdentifier(data);
  EXPECT_TRUE(app::IsDeviceIdentifier(replaced));
  EXPECT_EQ(app::KeptDeviceIdentifier(data), replaced);
}

TEST(DataFolderWatch, NoticesEveryWriteEvenOfTheSameSizeInTheSameSecond) {
  test::TempFolder folder("web-watch");
  app::DataFolderWatch watch(folder.string());
  EXPECT_FALSE(watch.Changed());
  const auto save = [&](const std::string& bytes) {
    engine::AtomicFileWriter file(folder.Path("Nimbora.sav"));
    file.Write(bytes);
    file.Commit();
  };
  save("AAAA");
  EXPECT_TRUE(watch.Changed());
  EXPECT_FALSE(watch.Changed()) << "nothing written since";
  save("BBBB");
  EXPECT_TRUE(watch.Changed()) << "the same size again, within the same second";
  std::filesystem::remove(folder.Path("Nimbora.sav"));
  EXPECT_TRUE(watch.Changed());
}

}  // namespace
