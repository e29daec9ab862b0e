#include "app/server/replay_rules.h"

#include <cmath>
#include <cstdio>

namespace server {
namespace {

// A distance travels as a float in the game and as a decimal in JSON.
constexpr double kDistanceTolerance = 0.01;

std::string Metres(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f m", value);
  return text;
}

}  // namespace

std::string ReplayProblem(const app::Replay& replay, const std::string& contentHash, double maxSeconds) {
  if (replay.contentHash.empty())
    return "the replay does not say which content it was made with; update the game";
  if (replay.contentHash != contentHash)
    return "the replay was made with other content than this server plays; update the game";
  if (replay.options.invincible) return "a run that cannot be hurt does not count";
  if (replay.results.empty() || replay.resultsFrames <= 0) return "the replay records no results";
  double seconds = 0.0;
  for (const app::ReplayFrame& frame : replay.frames) seconds += frame.seconds;
  if (seconds > maxSeconds) {
    char text[128];
    std::snprintf(text, sizeof text, "the replay asks for %.0f s of play; the server plays at most %.0f s",
                  seconds, maxSeconds);
    return text;
  }
  return "";
}

Verdict Judge(const app::Replay& replay, const app::SessionOutcome& outcome) {
  Verdict verdict;
  if (outcome.status != 0)
    verdict.reason = "the replay cannot be played on this server's game";
  else if (outcome.frames < replay.resultsFrames)
    verdict.reason = "the replay ends before the results it records";
  else if (outcome.resultsAtMark != replay.results)
    verdict.reason = "the replay does not reach the results it records";
  else if (outcome.traceAtMark != replay.trace)
    verdict.reason = "the replay goes another way than its recording";
  else if (outcome.report.runs.empty())
    verdict.reason = "the replay finishes no run";
  if (!verdict.reason.empty()) return verdict;
  const app::RunRecord& run = outcome.report.runs.back();
  verdict.accepted = true;
  verdict.result = {run.score, run.distance, run.seconds};
  return verdict;
}

std::string ClaimProblem(const ScoreClaim& claim, const RunResult& reached) {
  if (claim.score != reached.score)
    return "the claimed score of " + std::to_string(claim.score) + " is not the " +
           std::to_string(reached.score) + " the replay reaches";
  if (std::abs(claim.distance - reached.distance) > kDistanceTolerance)
    return "the claimed distance of " + Metres(claim.distance) + " is not the " + Metres(reached.distance) +
           " the replay reaches";
  return "";
}

}  // namespace server
