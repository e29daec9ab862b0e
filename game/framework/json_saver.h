#pragma once
// A saver that writes its record as compact JSON text (members in declaration order) and reads
// it back; members missing from the text keep the values of a newly made record. A record type
// provides ToJson(const T&) and FromJson(const Json&, T&), found by argument lookup.

#include <concepts>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/files/file_io.h"
#include "engine/files/file_write_queue.h"
#include "game/framework/file_saver.h"
#include "game/framework/json_record.h"
#include "game/framework/json_record_text.h"
#include "game/framework/save_file_error.h"

namespace RuraDARizoravor::Data {

template <class T>
concept JsonRecord = std::is_base_of_v<IDataStore, T> && std::default_initializable<T> &&
    requires(const T& record, T& target, const Json& json) {
  { ToJson(record) } -> std::same_as<Json>;
  FromJson(json, target);
};

// The compact JSON text of the record; throws SaveFileError on text that is not UTF-8.
template <JsonRecord T>
std::string RecordToText(const T& record) {
  try {
    return ToJson(record).dump();
  } catch (const nlohmann::json::exception& e) {
    throw SaveFileError(std::string("The record cannot be written as JSON: ") + e.what());
  }
}

// A new record read from JSON text; throws SaveFileError naming what is wrong.
template <JsonRecord T>
T RecordFromText(std::string_view text) {
  const Json json = ParseRecordText(text);
  T record;
  FromJson(json, record);
  return record;
}

template <JsonRecord T>
class JsonSaver : public FileSaver<T> {
 public:
  using FileSaver<T>::FileSaver;

  void Save(const T& data) override {
    // The text is written into storage kept from the last save; a record that asks for it is
    // written straight from its Fields, to the same bytes.
    bool written = false;
    if constexpr (JsonFields<T> && k_JsonIsItsFields<T>) written = AppendRecordText(data, m_text);
    if (!written) m_text = RecordToText(data);
    if (TextWriter* kept = ReusedWriteStream()) {
      kept->Write(m_text);
      kept->Close();
      return;
    }
    std::unique_ptr<TextWriter> writer = this->GetWriteStream();
    writer->Write(m_text);
    writer->Close();
  }

  // The saver's own stream, begun anew for the next save, so that saving allocates nothing once
  // it has run; null when every save opens a stream of its own (GetWriteStream).
  virtual TextWriter* ReusedWriteStream() { return nullptr; }

  bool Load(std::optional<T>& data) override {
    // A save handed over but not yet written is the newest: it is what a load must see.
    engine::FileWrites().FinishPath(this->m_Filename);
    if (!engine::FileExists(this->m_Filename)) {
      data.reset();
      return false;
    }
    const std::string text = this->GetReadStream()->ReadToEnd();
    data = RecordFromText<T>(text);
    return true;
  }

 private:
  std::string m_text;
};

}  // namespace RuraDARizoravor::Data
