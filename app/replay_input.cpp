#include "app/replay_input.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "app/content_hash.h"
#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/files/file_io.h"
#include "engine/input/input_system.h"

namespace app {
namespace {

// Larger files are no player data; a replay does not carry them.
constexpr size_t kMaxDataFileBytes = size_t{4} << 20;
// What the atomic writer puts in the names of its temporary files.
constexpr std::string_view kTemporaryMark = ".tmp-";

}  // namespace

std::vector<std::pair<std::string, std::vector<uint8_t>>> ReadDataFolder(const std::string& folder) {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    // A half-written save of another game is no file of this one's start.
    if (!entry.is_regular_file(error) || name.find(kTemporaryMark) != std::string::npos) continue;
    try {
      files.emplace_back(name, engine::ReadFileBytes(entry.path().string(), kMaxDataFileBytes));
    } catch (const engine::FileError&) {
      // Too large for player data, or no regular file once opened: the game will not read it either.
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Polls the session's own source and keeps what it gave in the frame being recorded.
class ReplayRecorder::Recording : public engine::InputSource {
 public:
  Recording(std::shared_ptr<engine::InputSource> devices, Replay& replay)
      : m_devices(std::move(devices)), m_replay(replay) {}
  void Poll(engine::InputFrame& frame) override {
    if (m_devices) m_devices->Poll(frame);
    // NextFrame has already appended the frame, so the input belongs to the last entry. A poll
    // before the first frame is passed on but not kept, and a second poll within a frame replaces
    // the first.
    if (!m_replay.frames.empty()) m_replay.frames.back().input = frame;
  }

 private:
  std::shared_ptr<engine::InputSource> m_devices;
  Replay& m_replay;
};

ReplayRecorder::ReplayRecorder(Replay replay, int64_t maxFrames)
    : m_replay(std::move(replay)), m_maxFrames(maxFrames) {
  // A server that plays the recording again plays it only on the content it was made with.
  if (m_replay.contentHash.empty()) {
    try {
      m_replay.contentHash = RunningContentHash();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "nimbora: the recording names no content: %s\n", e.what());
    }
  }
}

std::shared_ptr<engine::InputSource> ReplayRecorder::Input(std::shared_ptr<engine::InputSource> devices) {
  m_recording = std::make_shared<Recording>(std::move(devices), m_replay);
  return m_recording;
}

bool ReplayRecorder::NextFrame(ReplayFrame& frame) {
  if (!m_started) {
    // The tilt the session reads through: set up before its first frame.
    m_replay.tilt = engine::Engine::Get().GetSystem<engine::InputSystem>().tiltShaping();
    m_started = true;
  }
  // A longer recording could not be read back: the session ends with what it holds.
  if (static_cast<int64_t>(m_replay.frames.size()) >= m_maxFrames) {
    std::fprintf(stderr, "nimbora: the recording is full (%lld frames); the session ends here\n",
                 static_cast<long long>(m_maxFrames));
    return false;
  }
  m_replay.frames.push_back(frame);
  return true;
}

void ReplayRecorder::SetResults(std::string resultsJson, uint64_t trace, int64_t frames) {
  m_replay.results = std::move(resultsJson);
  m_replay.trace = trace;
  m_replay.resultsFrames = frames;
}

// Hands the engine the input of the frame being replayed.
class ReplayPlayer::Playback : public engine::InputSource {
 public:
  void Poll(engine::InputFrame& frame) override {
    if (current) frame = current->input;
  }
  const ReplayFrame* current = nullptr;
};

ReplayPlayer::ReplayPlayer(const Replay& replay)
    : m_replay(replay), m_playback(std::make_shared<Playback>()) {}

std::shared_ptr<engine::InputSource> ReplayPlayer::Input(std::shared_ptr<engine::InputSource>) {
  return m_playback;
}

bool ReplayPlayer::finished() const {
  return m_next >= m_replay.frames.size();
}

bool ReplayPlayer::NextFrame(ReplayFrame& frame) {
  if (finished()) return false;
  // The tilt read as the recording read it, whatever the session set up.
  if (m_next == 0) engine::Engine::Get().GetSystem<engine::InputSystem>().SetTiltShaping(m_replay.tilt);
  const ReplayFrame& recorded = m_replay.frames[m_next++];
  frame.seconds = recorded.seconds;
  frame.pausesBefore = recorded.pausesBefore;
  frame.screenWidth = recorded.screenWidth;
  frame.screenHeight = recorded.screenHeight;
  m_playback->current = &recorded;
  return true;
}

}  // namespace app
