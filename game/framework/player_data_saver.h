#pragma once
// Writes one record to one file and reads it back.

#include <optional>
#include <type_traits>

#include "game/framework/data_store.h"

namespace RuraDARizoravor::Data {

template <class T>
class IPlayerDataSaver {
  static_assert(std::is_base_of_v<IDataStore, T>, "a saver handles IDataStore records");

 public:
  virtual ~IPlayerDataSaver() = default;
  // Writes the whole file anew; throws on any failure, leaving the previous file in place.
  virtual void Save(const T& data) = 0;
  // False with data emptied when there is no file; otherwise the record read from it. Throws
  // SaveFileError when the file was read but cannot be decrypted or parsed, and
  // engine::FileError when it cannot be opened or read.
  virtual bool Load(std::optional<T>& data) = 0;
  virtual void Delete() = 0;
};

}  // namespace RuraDARizoravor::Data
