#include "game/framework/text_stream.h"

#include "engine/files/file_write_queue.h"
#include "game/framework/file_saver.h"

namespace RuraDARizoravor::Data {
namespace {

// Gathers the text and hands the whole file over on Close.
class FileTextWriter : public TextWriter {
 public:
  explicit FileTextWriter(const std::string& path) : m_path(path) {}
  void Write(std::string_view text) override { m_bytes.insert(m_bytes.end(), text.begin(), text.end()); }
  void Close() override { engine::FileWrites().Write(m_path, m_bytes); }

 private:
  std::string m_path;
  std::vector<uint8_t> m_bytes;
};

class StringTextReader : public TextReader {
 public:
  explicit StringTextReader(std::string text) : m_text(std::move(text)) {}
  std::string ReadToEnd() override {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Only a mark at the very start is dropped, all three bytes of it; left in, it would reach the
    // parser as part of the text.
    if (m_text.starts_with(kByteOrderMark)) m_text.erase(0, kByteOrderMark.size());
    // The text is moved out rather than copied, so a reader is good for one call.
    return std::move(m_text);
  }

 private:
  std::string m_text;
};

}  // namespace

std::unique_ptr<TextWriter> OpenFileTextWriter(const std::string& path) {
  return std::make_unique<FileTextWriter>(path);
}

std::unique_ptr<TextReader> OpenFileTextReader(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadSaveFileBytes(path, k_MaxSaveFileBytes);
  return MakeStringTextReader(std::string(bytes.begin(), bytes.end()));
}

std::unique_ptr<TextReader> MakeStringTextReader(std::string text) {
  return std::make_unique<StringTextReader>(std::move(text));
}

}  // namespace RuraDARizoravor::Data
