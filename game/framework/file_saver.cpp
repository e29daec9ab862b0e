#include "game/framework/file_saver.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/app/application.h"
#include "engine/files/file_io.h"

namespace RuraDARizoravor::Data {

std::string GetFinalSaveFilenameFor(const std::string& baseFilename) {
  return engine::Application::PersistentDataPath() + "/" + baseFilename;
}

void DeleteSaveFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    throw engine::FileError("Cannot delete " + path + ": " + std::strerror(errno));
}

}  // namespace RuraDARizoravor::Data
