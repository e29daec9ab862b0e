/*
 * Sets process-wide engine state around each test, namely the data path, the device identifier and
 * the two singletons, and offers helpers that work on the raw bytes and names in the folder.
 */
#pragma once
// A fresh persistent data folder and a fixed device for each test of the save files, with no
// player-data instance left over from another test.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/device.h"
#include "engine/files/atomic_file_writer.h"
#include "engine/files/file_io.h"
#include "game/data/player_data_dive.h"
#include "game/data/player_data_dive_bin.h"
#include "support/temp_folder.h"

class SaveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPersistentDataPath(folder);
    // The key of a save depends on this identifier, so it must stay the same between writing and
    // reading.
    engine::Device::SetUniqueIdentifier("test-device-0001");
    PlayerDataDive::DestroyInstance();
    PlayerDataDive_bin::DestroyInstance();
  }

  void TearDown() override {
    // A test that stops early on a failed assertion would otherwise leave its injected failure
    // active for later tests.
    engine::AtomicFileWriter::SetStepHook({});
    PlayerDataDive::DestroyInstance();
    PlayerDataDive_bin::DestroyInstance();
    engine::Device::SetUniqueIdentifier("");
    engine::Application::SetPersistentDataPath("");
  }

  std::string SavePath() const { return folder + "/Nimbora.sav"; }

  std::vector<uint8_t> ReadBytes(const std::string& path) const {
    return engine::ReadFileBytes(path, 1u << 24);
  }

  void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) const {
    engine::AtomicFileWriter file(path);
    file.Write(bytes);
    file.Commit();
  }

  // Every file in the folder, by name.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.push_back(entry.path().filename());
    // Directory iteration has no fixed order, and tests compare the whole list.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Must be declared before folder, which is initialised from it.
  test::TempFolder temp{"save"};
  std::string folder = temp.string();
};
