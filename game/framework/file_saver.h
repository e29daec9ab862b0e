#pragma once
// The base of the savers: owns the save file's full path in the persistent data folder and
// opens the text streams to it.

#include <cstdint>
#include <string>
#include <vector>

#include "game/framework/player_data_saver.h"
#include "game/framework/text_stream.h"

namespace RuraDARizoravor::Data {

// The persistent data folder, a slash and the base name.
std::string GetFinalSaveFilenameFor(const std::string& baseFilename);
// Deletes the file; nothing to delete is not an error.
void DeleteSaveFile(const std::string& path);
// The whole save file. Throws engine::FileError when it cannot be opened or read (the file may
// be good: it must be left alone), and SaveFileError when it is larger than maxBytes (no save
// is: it was read far enough to know that it is not one).
std::vector<uint8_t> ReadSaveFileBytes(const std::string& path, size_t maxBytes);

template <class T>
class FileSaver : public IPlayerDataSaver<T> {
 public:
  explicit FileSaver(const std::string& baseFilename) : m_Filename(GetFinalSaveFilename(baseFilename)) {}

  void Delete() override { DeleteSaveFile(m_Filename); }
  void Save(const T& data) override = 0;
  bool Load(std::optional<T>& data) override = 0;
  virtual std::unique_ptr<TextWriter> GetWriteStream() { return OpenFileTextWriter(m_Filename); }
  virtual std::unique_ptr<TextReader> GetReadStream() { return OpenFileTextReader(m_Filename); }

  static std::string GetFinalSaveFilename(const std::string& baseFilename) {
    return GetFinalSaveFilenameFor(baseFilename);
  }
  const std::string& filename() const { return m_Filename; }

 protected:
  std::string m_Filename;
};

}  // namespace RuraDARizoravor::Data
