/*
 * Checks that a relative path is appended to the data folder unchanged, and that a path which
 * could lead elsewhere is refused with std::invalid_argument.
 */
#include "game/run/data_folder_file.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/app/application.h"

TEST(DataFolderFile, ResolvesBelowTheDataFolder) {
  const std::string previous = engine::Application::PersistentDataPath();
  engine::Application::SetPersistentDataPath("/srv/nimbora-data");
  EXPECT_EQ(DataFolderFile("Prefabs_ZT/savedPart/testPart.xml"),
            "/srv/nimbora-data/Prefabs_ZT/savedPart/testPart.xml");
  // Dots inside a name are no step upwards, so a..b.xml is accepted.
  EXPECT_EQ(DataFolderFile("./parts/a..b.xml"), "/srv/nimbora-data/./parts/a..b.xml");
  engine::Application::SetPersistentDataPath(previous);
}

TEST(DataFolderFile, RefusesWhatCouldLeaveIt) {
  // Any step of two dots is refused, even in "parts/..", which would end up in the data folder
  // itself.
  for (const char* path : {"", "/etc/passwd", "../x.xml", "parts/../../x.xml", "parts/..", ".."}) {
    SCOPED_TRACE(path);
    try {
      DataFolderFile(path);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      // The message must quote the path; for the empty one that is a bare pair of quotes.
      EXPECT_NE(std::string(e.what()).find("\"" + std::string(path) + "\""), std::string::npos) << e.what();
    }
  }
}
