#include "game/services/player_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/files/file_io.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"
#include "engine/ui/slider.h"
#include "game/data/save_folder_fixture.h"
#include "game/services/player_settings_panel.h"
#include "support/named_pipe.h"

namespace {

std::string ReadText(const std::string& path) {
  const std::vector<uint8_t> bytes = engine::ReadFileBytes(path, 1u << 20);
  return {bytes.begin(), bytes.end()};
}

PlayerSettingsData Changed() {
  PlayerSettingsData s;
  s.tilt.rest = {0.25f, -0.5f, -0.75f};
  s.tilt.deadZone = 0.125f;
  s.tilt.curve = 2.0f;
  s.steering = SteeringDevice::Gamepad;
  s.keyRampSeconds = 0.5f;
  s.cameraShake = false;
  s.reducedFlashing = true;
  s.highContrastHazards = true;
  s.fullscreen = true;
  s.windowWidth = 720;
  s.windowHeight = 1280;
  s.gamesServer = "http://127.0.0.1:8471";
  s.playerName = "Ada";
  return s;
}

void ExpectSame(const PlayerSettingsData& a, const PlayerSettingsData& b) {
  EXPECT_EQ(a.tilt.rest, b.tilt.rest);
  EXPECT_EQ(a.tilt.deadZone, b.tilt.deadZone);
  EXPECT_EQ(a.tilt.curve, b.tilt.curve);
  EXPECT_EQ(a.steering, b.steering);
  EXPECT_EQ(a.keyRampSeconds, b.keyRampSeconds);
  EXPECT_EQ(a.cameraShake, b.cameraShake);
  EXPECT_EQ(a.reducedFlashing, b.reducedFlashing);
  EXPECT_EQ(a.highContrastHazards, b.highContrastHazards);
  EXPECT_EQ(a.fullscreen, b.fullscreen);
  EXPECT_EQ(a.windowWidth, b.windowWidth);
  EXPECT_EQ(a.windowHeight, b.windowHeight);
  EXPECT_EQ(a.gamesServer, b.gamesServer);
  EXPECT_EQ(a.playerName, b.playerName);
}

}  // namespace

class PlayerSettingsTest : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    // Drops what an earlier test cached, so the first Current() in a test looks in the new folder.
    PlayerSettings::Reset();
  }
  void TearDown() override {
    PlayerSettings::Reset();
    SaveFolderTest::TearDown();
  }
  // Spelled out and not taken from FilePath(), so that a test can check that the two agree.
  std::string Path() const { return folder + "/Nimbora.settings.json"; }
  // Puts any text in the settings file's place, valid JSON or not. Commit is needed for the text
  // to end up under the final name.
  void WriteText(const std::string& text) const {
    engine::AtomicFileWriter file(Path());
    file.Write(text);
    file.Commit();
  }
};

TEST_F(PlayerSettingsTest, WithoutAFileTheDefaultsHoldAndNothingIsWritten) {
  const PlayerSettingsData& s = PlayerSettings::Current();
  ExpectSame(s, PlayerSettingsData{});
  EXPECT_TRUE(s.tilt.IsIdentity());
  EXPECT_TRUE(PlayerSettings::CameraShakeEnabled());
  EXPECT_FALSE(PlayerSettings::ReducedFlashing());
  EXPECT_FALSE(PlayerSettings::HighContrastHazards());
  // Reading the settings, as the lines above do, must not create a file.
  EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(PlayerSettingsTest, EverySettingSurvivesASaveAndALoad) {
  PlayerSettings::Current() = Changed();
  ASSERT_TRUE(PlayerSettings::Save());
  EXPECT_EQ(PlayerSettings::FilePath(), Path());
  // Without this, Current() would hand back the copy in memory and the file would go untested.
  PlayerSettings::Reset();
  ExpectSame(PlayerSettings::Current(), Changed());
  EXPECT_FALSE(PlayerSettings::CameraShakeEnabled());
  EXPECT_TRUE(PlayerSettings::ReducedFlashing());
  EXPECT_TRUE(PlayerSettings::HighContrastHazards());
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Nimbora.settings.json"})
      << "no temporary file is left";
}

TEST_F(PlayerSettingsTest, TheFileIsPlainJsonThatAPlayerCanRead) {
  PlayerSettings::Write(Path(), Changed());
  const std::string text = ReadText(Path());
  EXPECT_NE(text.find("\"steering\": \"gamepad\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"reducedFlashing\": true"), std::string::npos) << text;
  EXPECT_NE(text.find("\"deadZone\": 0.125"), std::string::npos) << text;
  EXPECT_NE(text.find("\"url\": \"http://127.0.0.1:8471\""), std::string::npos) << text;
  // A player who chose no server finds no word of one in the file.
  PlayerSettings::Write(Path(), PlayerSettingsData{});
  EXPECT_EQ(ReadText(Path()).find("gamesServer"), std::string::npos) << ReadText(Path());
}

TEST_F(PlayerSettingsTest, MissingMembersTakeTheirDefaultsAndValuesOutOfRangeAreBroughtIn) {
  // Five values lie outside their ranges and move to the nearest limit: a width of 3 becomes the
  // smallest side, a height of 100000 the largest. The unknown member "future" is ignored, and the
  // absent camera shake and steering take their defaults.
  WriteText(R"({"tilt": {"deadZone": 5, "responseCurve": -1}, "desktop": {"keyRampSeconds": 60},
               "window": {"width": 3, "height": 100000}, "future": {"anything": 1}})");
  const PlayerSettingsData& s = PlayerSettings::Current();
  EXPECT_FLOAT_EQ(s.tilt.deadZone, engine::TiltShaping::kMaxDeadZone);
  EXPECT_FLOAT_EQ(s.tilt.curve, engine::TiltShaping::kMinCurve);
  EXPECT_FLOAT_EQ(s.keyRampSeconds, PlayerSettingsData::kMaxKeyRampSeconds);
  EXPECT_EQ(s.windowWidth, PlayerSettingsData::kMinWindowSide);
  EXPECT_EQ(s.windowHeight, PlayerSettingsData::kMaxWindowSide);
  EXPECT_TRUE(s.cameraShake);
  EXPECT_EQ(s.steering, SteeringDevice::Any);
  EXPECT_EQ(FolderEntries().size(), 1u) << "a readable file stays where it is";
}

TEST_F(PlayerSettingsTest, ADamagedFileIsSetAsideNamingWhatIsWrongAndTheDefaultsAreUsed) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"{\"tilt\": {\"deadZone\": 0.2", "it is not JSON"},
      {"[1, 2]", "it is not a JSON object"},
      {"", "it is not JSON"},
      {R"({"tilt": 3})", "the member \"tilt\" is not an object"},
      {R"({"tilt": {"rest": [0, 1]}})", "the member \"tilt.rest\" is not a list of three numbers"},
      {R"({"tilt": {"responseCurve": "steep"}})", "the member \"tilt.responseCurve\" is not a number"},
      {R"({"accessibility": {"reducedFlashing": 1}})",
       "the member \"accessibility.reducedFlashing\" is not true or false"},
      {R"({"desktop": {"steering": "joystick"}})",
       "the member \"desktop.steering\" is not one of \"any\", \"keys\", \"mouse\", \"gamepad\""},
      {R"({"window": {"width": 800.5}})", "the member \"window.width\" is not a whole number"},
      {R"({"gamesServer": {"url": 8471}})", "the member \"gamesServer.url\" is not a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry);
    PlayerSettings::Reset();
    WriteText(c.text);
    engine::LogCapture log;
    ExpectSame(PlayerSettings::Current(), PlayerSettingsData{});
    const std::vector<std::string> warnings = log.Messages(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(std::string("is damaged (") + c.reason + ")"), std::string::npos)
        << warnings[0];
    const std::vector<std::string> entries = FolderEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].rfind("Nimbora.settings.json.damaged-", 0), 0u) << entries[0];
    EXPECT_EQ(ReadText(folder + "/" + entries[0]), c.text) << "the damaged file is kept as it was";

    ASSERT_TRUE(PlayerSettings::Save());
    EXPECT_EQ(FolderEntries().size(), 2u) << "the next save writes a fresh file beside the damaged one";
  }
}

TEST_F(PlayerSettingsTest, SomethingThatIsNotAFileIsNamedAndNeverOverwritten) {
  struct Case {
    const char* kind;
    void (*make)(const std::string& path);
    bool (*still)(const std::filesystem::path& path);
  };
  const Case cases[] = {
      {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); },
       [](const std::filesystem::path& path) { return std::filesystem::is_directory(path); }},
      {"a named pipe (FIFO)", test::MakeNamedPipe,
       [](const std::filesystem::path& path) { return std::filesystem::is_fifo(path); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    PlayerSettings::Reset();
    std::filesystem::remove_all(Path());
    c.make(Path());
    engine::LogCapture log;
    ASSERT_TRUE(test::FinishesWithin(std::chrono::seconds(10), Path(), [] { PlayerSettings::Current(); }))
        << "reading the settings waited on the pipe";
    ExpectSame(PlayerSettings::Current(), PlayerSettingsData{});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The settings file " + Path() +
                                                            " cannot be read (Cannot read " + Path() +
                                                            ": it is " + c.kind +
                                                            ", not a regular file); the default settings are "
                                                            "used and the file is left as it is."));
    EXPECT_FALSE(PlayerSettings::Save());
    EXPECT_TRUE(c.still(Path()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Not saving the settings: the unreadable file " +
                                                          Path() + " would be overwritten."));
  }
}

TEST_F(PlayerSettingsTest, AFailedWriteIsLoggedAndLeavesThePreviousFile) {
  PlayerSettings::Write(Path(), Changed());
  const std::string before = ReadText(Path());
  // Changed() wrote false, so a save that got through would alter the text compared below.
  PlayerSettings::Current().cameraShake = true;
  // Throws during the write step, before the rename that would put the new file in place of the
  // old one.
  engine::AtomicFileWriter::SetStepHook([](engine::FileWriteStep step) {
    if (step == engine::FileWriteStep::Write) throw engine::FileError("disk full");
  });
  engine::LogCapture log;
  EXPECT_FALSE(PlayerSettings::Save());
  // The hook is static, so it is cleared before it can make later writes fail.
  engine::AtomicFileWriter::SetStepHook({});
  EXPECT_EQ(ReadText(Path()), before);
  EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
}

class PlayerSettingsPanelTest : public PlayerSettingsTest {
 protected:
  // A constructor body runs after the member initialisers, so source already exists here.
  PlayerSettingsPanelTest() { engine::Input::SetSource(source); }
  engine::Engine engine;
  std::shared_ptr<engine::ScriptedInputSource> source = std::make_shared<engine::ScriptedInputSource>();
  // Declared after engine because members are built in that order, and the scene object is created
  // while the engine is there.
  PlayerSettingsPanel* panel = engine::SceneObject::Create("Panel")->AddComponent<PlayerSettingsPanel>();
};

TEST_F(PlayerSettingsPanelTest, CalibratingMakesTheAttitudeHeldNowLevelAtOnce) {
  source->SetAcceleration({0.3f, -0.6f, -0.74f});
  engine.Step(0.02f);
  EXPECT_FLOAT_EQ(engine::Input::acceleration().x, 0.3f);
  panel->Calibrate();
  // The reading is shaped when a frame runs, so the new rest attitude shows after this step.
  engine.Step(0.02f);
  EXPECT_FLOAT_EQ(engine::Input::acceleration().x, 0.0f);
  EXPECT_FLOAT_EQ(engine::Input::acceleration().y, 0.0f);
  EXPECT_EQ(PlayerSettings::Current().tilt.rest, engine::Vec3(0.3f, -0.6f, -0.74f));

  panel->ResetCalibration();
  // The device has not moved: with the default rest back, the same reading gives 0.3 again.
  engine.Step(0.02f);
  EXPECT_FLOAT_EQ(engine::Input::acceleration().x, 0.3f);
}

TEST_F(PlayerSettingsPanelTest, DeadZoneAndCurveSlidersActAtOnceAndOpenOnTheSettings) {
  auto* deadZone = engine::SceneObject::Create("DeadZone")->AddComponent<engine::Slider>();
  auto* curve = engine::SceneObject::Create("Curve")->AddComponent<engine::Slider>();
  deadZone->SetMaxValue(0.5f);
  curve->SetMaxValue(3.0f);
  deadZone->onValueChanged.AddListener([this](float v) { panel->DeadZoneChange(v); });
  curve->onValueChanged.AddListener([this](float v) { panel->ResponseCurveChange(v); });
  panel->deadZoneSlider = deadZone;
  panel->responseCurveSlider = curve;
  // Set directly in memory, so the sliders can have these values only if Open copies them over.
  PlayerSettings::Current().tilt.deadZone = 0.25f;
  PlayerSettings::Current().tilt.curve = 2.0f;
  panel->Open();
  EXPECT_FLOAT_EQ(deadZone->value(), 0.25f);
  EXPECT_FLOAT_EQ(curve->value(), 2.0f);

  deadZone->SetValue(0.2f);
  curve->SetValue(1.0f);
  source->SetAcceleration({0.6f, 0.0f, -0.8f});
  engine.Step(0.02f);
  // What lies beyond the dead zone is stretched to the full range: (0.6 - 0.2) / (1 - 0.2) = 0.5.
  // A curve of 1 leaves that as it is.
  EXPECT_NEAR(engine::Input::acceleration().x, 0.5f, 1e-6f);
  curve->SetValue(2.0f);
  engine.Step(0.02f);
  // The curve acts as an exponent: 0.5 squared is 0.25. The dead zone and the reading are
  // unchanged.
  EXPECT_NEAR(engine::Input::acceleration().x, 0.25f, 1e-6f);
}

TEST_F(PlayerSettingsPanelTest, TheSwitchesReachWhatTheGameAsks) {
  // These setters take the wanted state, unlike the panel's toggles, and the answers below change
  // without a frame in between.
  panel->SetCameraShake(false);
  panel->SetReducedFlashing(true);
  panel->SetHighContrastHazards(true);
  panel->SetFullscreen(true);
  EXPECT_FALSE(PlayerSettings::CameraShakeEnabled());
  EXPECT_TRUE(PlayerSettings::ReducedFlashing());
  EXPECT_TRUE(PlayerSettings::HighContrastHazards());
  EXPECT_TRUE(PlayerSettings::Current().fullscreen);
}

TEST_F(PlayerSettingsTest, KeepingTheWindowSavesNoUnconfirmedChange) {
  PlayerSettings::Current().cameraShake = false;  // changed, never confirmed
  PlayerSettings::Current().windowWidth = 600;
  PlayerSettings::Current().fullscreen = true;
  // Writes the window's width, height and fullscreen, and leaves the other members as the file has
  // them. With no file yet, camera shake comes back as its default, true, and the false in memory
  // is lost on Reset.
  ASSERT_TRUE(PlayerSettings::SaveWindow());
  PlayerSettings::Reset();
  EXPECT_EQ(PlayerSettings::Current().windowWidth, 600);
  EXPECT_TRUE(PlayerSettings::Current().fullscreen);
  EXPECT_TRUE(PlayerSettings::Current().cameraShake);

  PlayerSettings::Current().reducedFlashing = true;
  ASSERT_TRUE(PlayerSettings::Save());  // confirmed
  PlayerSettings::Current().windowHeight = 700;
  // Here a file exists, and a window save must carry over the reduced flashing that the earlier
  // Save stored.
  ASSERT_TRUE(PlayerSettings::SaveWindow());
  PlayerSettings::Reset();
  EXPECT_TRUE(PlayerSettings::Current().reducedFlashing);
  EXPECT_EQ(PlayerSettings::Current().windowHeight, 700);
}

TEST_F(PlayerSettingsTest, ASessionsOwnFullscreenIsNotWrittenUntilThePlayerSwitches) {
  // Turns fullscreen on in memory while marking it as the session's, so a Save keeps it out of the
  // file.
  PlayerSettings::HoldFullscreenForSession();
  EXPECT_TRUE(PlayerSettings::Current().fullscreen);
  PlayerSettings::Current().cameraShake = false;
  ASSERT_TRUE(PlayerSettings::Save());  // another setting confirmed during the session
  PlayerSettings::Reset();
  EXPECT_FALSE(PlayerSettings::Current().fullscreen) << "the session's fullscreen reached the file";
  EXPECT_FALSE(PlayerSettings::Current().cameraShake);

  PlayerSettings::HoldFullscreenForSession();
  // Moving away from the held value makes fullscreen the player's own choice. When it is switched
  // on again, true is no longer the session's value, and SaveWindow writes it.
  PlayerSettings::Current().fullscreen = false;  // the player leaves fullscreen, then comes back
  ASSERT_TRUE(PlayerSettings::Save());
  PlayerSettings::Current().fullscreen = true;
  ASSERT_TRUE(PlayerSettings::SaveWindow());
  PlayerSettings::Reset();
  EXPECT_TRUE(PlayerSettings::Current().fullscreen) << "the player's own switch was not kept";
}

TEST_F(PlayerSettingsPanelTest, ACalibrationFromABrokenReadingKeepsTheFileReadable) {
  // JSON has no way to write NaN, so storing it as read would leave a file that the next load
  // rejects as damaged.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  source->SetAcceleration({nan, 0.5f, -0.8f});
  engine.Step(0.02f);
  panel->Calibrate();
  ASSERT_TRUE(PlayerSettings::Save());
  PlayerSettings::Reset();
  engine::LogCapture log;
  // Just the broken component is replaced, by 0; the 0.5 and -0.8 beside it are kept.
  EXPECT_EQ(PlayerSettings::Current().tilt.rest, engine::Vec3(0.0f, 0.5f, -0.8f));
  // No warning means the file was loaded as it stood and not set aside as damaged.
  EXPECT_TRUE(log.Messages(engine::LogLevel::Warning).empty());
}
