#include "app/games_client/session_recording.h"

#include <cstdio>

#include "app/content_hash.h"
#include "app/frame_loop.h"
#include "app/runner_report.h"
#include "app/session_limits.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"

namespace app {
namespace {

// Frames kept in one block: a block never grows past its first allocation.
constexpr size_t kBlockFrames = 4096;

}  // namespace

// Polls the session's own source and keeps what it gave in the frame being recorded.
class SessionRecording::Recording : public engine::InputSource {
 public:
  Recording(std::shared_ptr<engine::InputSource> devices, std::vector<ReplayFrame>& open)
      : m_devices(std::move(devices)), m_open(open) {}
  void Poll(engine::InputFrame& frame) override {
    if (m_devices) m_devices->Poll(frame);
    if (!m_open.empty()) m_open.back().input = frame;
  }

 private:
  std::shared_ptr<engine::InputSource> m_devices;
  std::vector<ReplayFrame>& m_open;
};

Replay RecordedRun::Assemble() const {
  Replay replay = *start;
  replay.frames.reserve(static_cast<size_t>(frames));
  for (const auto& block : blocks) replay.frames.insert(replay.frames.end(), block->begin(), block->end());
  replay.results = results;
  replay.trace = trace;
  replay.resultsFrames = frames;
  return replay;
}

SessionRecording::SessionRecording(Replay start, std::function<void(RecordedRun)> onRunEnded,
                                   FrameScript* inner)
    : m_start(std::move(start)), m_onRunEnded(std::move(onRunEnded)), m_inner(inner) {
  if (m_start.contentHash.empty()) {
    try {
      m_start.contentHash = RunningContentHash();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "nimbora: the runs cannot be posted: the content has no hash: %s\n", e.what());
    }
  }
}

std::shared_ptr<engine::InputSource> SessionRecording::Input(std::shared_ptr<engine::InputSource> devices) {
  m_recording =
      std::make_shared<Recording>(m_inner ? m_inner->Input(std::move(devices)) : std::move(devices), m_open);
  return m_recording;
}

bool SessionRecording::NextFrame(ReplayFrame& frame) {
  if (m_inner && !m_inner->NextFrame(frame)) return false;
  if (!m_shared) {
    // The tilt the session reads through is set up before its first frame.
    m_start.tilt = engine::Engine::Get().GetSystem<engine::InputSystem>().tiltShaping();
    m_shared = std::make_shared<const Replay>(std::move(m_start));
  }
  // A longer replay could not be read back: the session plays on, and its later runs stay local.
  if (m_frames >= kMaxReplayFrames) {
    if (!m_full)
      std::fprintf(stderr, "nimbora: the session is too long to replay; its later runs are not posted\n");
    m_full = true;
    return true;
  }
  if (m_open.size() >= kBlockFrames) Seal();
  if (m_open.capacity() == 0) m_open.reserve(kBlockFrames);
  m_open.push_back(frame);
  ++m_frames;
  return true;
}

void SessionRecording::Seal() {
  if (m_open.empty()) return;
  m_sealed.push_back(std::make_shared<const std::vector<ReplayFrame>>(std::move(m_open)));
  m_open = {};
}

RecordedRun SessionRecording::Cut() {
  Seal();
  RecordedRun run;
  run.start = m_shared;
  run.blocks = m_sealed;
  run.frames = m_frames;
  return run;
}

void SessionRecording::AfterFrame(const FrameLoop& loop) {
  if (m_inner) m_inner->AfterFrame(loop);
  if (loop.watcher().runs().size() == m_runsSeen) return;
  m_runsSeen = loop.watcher().runs().size();
  if (m_full || !m_shared || m_shared->contentHash.empty()) return;
  RecordedRun run = Cut();
  const RunRecord& last = loop.watcher().runs().back();
  run.score = last.score;
  run.distance = last.distance;
  run.results = ReportJson(loop.Report(), false, false);
  run.trace = loop.watcher().trace();
  if (m_onRunEnded) m_onRunEnded(std::move(run));
}

}  // namespace app
