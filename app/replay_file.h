#pragma once
// A replay: what it takes to play a recorded game again bit for bit on the same build. The seed,
// the session's options, the device and the player's files as they were at the start, and the
// length and input of every frame. Stored as JSON (format "nimbora-replay", version 1), frames
// encoded as the changes from the frame before, equal frames as one entry with a count. The content
// hash was added within version 1: a file without it still reads, with no hash. A file
// holding what no recording can (a frame of no time, more frames or fingers than any session,
// settings out of their range; see session_limits.h) is refused before it costs memory.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/session_options.h"
#include "engine/input/input_source.h"
#include "engine/input/tilt_shaping.h"

namespace app {

// A replay file that cannot be read or written; the message names the file and what is wrong.
class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ReplayFrame {
  float seconds = 1.0f / 60.0f;
  engine::InputFrame input;
  // Application pauses (true) and resumes (false) sent just before the frame.
  std::vector<bool> pausesBefore;
  int screenWidth = 0;
  int screenHeight = 0;
  bool operator==(const ReplayFrame& other) const;
};

struct Replay {
  static constexpr int kVersion = 1;

  uint32_t seed = 0;
  SessionOptions options;
  std::string deviceId;
  // The hash of the content it was recorded with (ContentHash); empty in files written before
  // replays kept it.
  std::string contentHash;
  // The files of the player's data folder at the start, by name.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  engine::TiltShaping tilt;
  std::vector<ReplayFrame> frames;
  // The session's report without its timings as the recording saw it after its first
  // `resultsFrames` frames; empty when unknown.
  std::string results;
  int64_t resultsFrames = 0;
  uint64_t trace = 0;  // RunWatcher's trace after those frames
};

void WriteReplay(const std::string& path, const Replay& replay);
Replay ReadReplay(const std::string& path);
// The same from and to text, for tests; `name` is what errors call the file.
std::string EncodeReplay(const Replay& replay);
Replay DecodeReplay(const std::string& text, const std::string& name);

}  // namespace app
