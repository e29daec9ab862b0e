#include "app/server/verify_worker.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/runner.h"
#include "engine/app/application.h"
#include "game/game_types.h"

namespace server {
namespace {

using Json = nlohmann::json;

bool ReadAll(int fd, char* data, size_t size) {
  while (size > 0) {
    const ssize_t got = ::read(fd, data, size);
    if (got <= 0) return false;
    data += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

// A request is its length in bytes on a line, then the replay's text.
bool ReadRequest(int fd, std::string& replay) {
  std::string header;
  char c = 0;
  while (header.size() < 20) {
    if (!ReadAll(fd, &c, 1)) return false;
    if (c == '\n') break;
    header += c;
  }
  size_t length = 0;
  try {
    length = std::stoull(header);
  } catch (const std::exception&) {
    return false;
  }
  replay.resize(length);
  return ReadAll(fd, replay.data(), length);
}

Verdict Verify(const std::string& text) {
  app::Replay replay;
  try {
    replay = app::DecodeReplay(text, "(posted)");
  } catch (const app::ReplayError& e) {
    return {false, e.what(), {}};
  }
  app::AppOptions options;
  options.headless = true;
  try {
    return Judge(replay, app::PlayReplay(options, replay));
  } catch (const std::exception& e) {
    return {false, std::string("the replay cannot be played: ") + e.what(), {}};
  }
}

double CpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

std::string VerdictLine(const Verdict& verdict) {
  Json line = {
      {"accepted", verdict.accepted}, {"reason", verdict.reason}, {"cpuSeconds", verdict.cpuSeconds}};
  if (verdict.accepted)
    line.update({{"score", verdict.result.score},
                 {"distance", verdict.result.distance},
                 {"seconds", verdict.result.seconds}});
  return line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool ParseVerdictLine(const std::string& line, Verdict& verdict) {
  const Json doc = Json::parse(line, nullptr, false);
  if (!doc.is_object() || !doc.contains("accepted") || !doc["accepted"].is_boolean()) return false;
  verdict.accepted = doc["accepted"].get<bool>();
  verdict.reason = doc.value("reason", "");
  verdict.cpuSeconds = doc.value("cpuSeconds", 0.0);
  verdict.played = true;
  if (verdict.accepted) {
    if (!doc.contains("score") || !doc.contains("distance") || !doc.contains("seconds")) return false;
    verdict.result = {doc["score"].get<int64_t>(), doc["distance"].get<double>(),
                      doc["seconds"].get<double>()};
  }
  return true;
}

int RunVerifyWorker(const std::string& contentDir) {
  // A worker outlives no server.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() == 1) return 1;
  // Answers keep standard output to themselves; the game prints its progress to nowhere.
  const int answers = ::dup(STDOUT_FILENO);
  const int nowhere = ::open("/dev/null", O_WRONLY);
  if (answers < 0 || nowhere < 0) return 1;
  ::dup2(nowhere, STDOUT_FILENO);
  ::dup2(nowhere, STDERR_FILENO);
  ::close(nowhere);

  RegisterGameTypes();
  engine::Application::SetStreamingContentPath(contentDir);
  std::string replay;
  while (ReadRequest(STDIN_FILENO, replay)) {
    const double start = CpuSeconds();
    Verdict verdict = Verify(replay);
    verdict.cpuSeconds = CpuSeconds() - start;
    if (!WriteAll(answers, VerdictLine(verdict))) return 1;
  }
  return 0;
}

}  // namespace server
