#pragma once
// The text streams a saver writes its record to and reads it from. A writer publishes its
// file only on Close; one destroyed without Close leaves the previous file as it was.

#include <memory>
#include <string>
#include <string_view>

namespace RuraDARizoravor::Data {

class TextWriter {
 public:
  virtual ~TextWriter() = default;
  virtual void Write(std::string_view text) = 0;
  virtual void Close() = 0;
};

class TextReader {
 public:
  virtual ~TextReader() = default;
  // The whole text, without a leading UTF-8 byte-order mark.
  virtual std::string ReadToEnd() = 0;
};

// The largest save file any saver reads; a record is a few kilobytes.
inline constexpr size_t k_MaxSaveFileBytes = 4u << 20;

// Plain UTF-8 text files, written atomically.
std::unique_ptr<TextWriter> OpenFileTextWriter(const std::string& path);
std::unique_ptr<TextReader> OpenFileTextReader(const std::string& path);
// A reader over text already in memory.
std::unique_ptr<TextReader> MakeStringTextReader(std::string text);

}  // namespace RuraDARizoravor::Data
