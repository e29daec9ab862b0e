#include "app/server/verification_pool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "app/server/verify_worker.h"

extern char** environ;

namespace server {
namespace {

Verdict Refused(std::string reason) {
  return {false, std::move(reason), {}};
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    size -= static_cast<size_t>(put);
  }
  return true;
}

}  // namespace

bool WorkerProcess::Start() {
  int requests[2];
  int answers[2];
  if (::pipe2(requests, O_CLOEXEC) != 0) return false;
  if (::pipe2(answers, O_CLOEXEC) != 0) {
    ::close(requests[0]);
    ::close(requests[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, requests[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, answers[1], STDOUT_FILENO);
  std::vector<char*> argv;
  for (std::string& part : m_command) argv.push_back(part.data());
  argv.push_back(nullptr);
  const int failed = ::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(requests[0]);
  ::close(answers[1]);
  if (failed != 0) {
    ::close(requests[1]);
    ::close(answers[0]);
    m_pid = -1;
    return false;
  }
  m_requests = requests[1];
  m_answers = answers[0];
  return true;
}

void WorkerProcess::Stop() {
  if (m_requests >= 0) ::close(m_requests);
  if (m_answers >= 0) ::close(m_answers);
  m_requests = m_answers = -1;
  if (m_pid > 0) {
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
  }
  m_pid = -1;
}

Verdict WorkerProcess::Verify(const std::string& replay, double timeoutSeconds) {
  using Clock = std::chrono::steady_clock;
  if (m_pid < 0 && !Start()) return Refused("the server cannot start a verifier; try again later");
  const std::string header = std::to_string(replay.size()) + "\n";
  if (!WriteAll(m_requests, header.data(), header.size()) ||
      !WriteAll(m_requests, replay.data(), replay.size())) {
    Stop();
    return Refused("the verifier stopped; try again later");
  }
  const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                        std::chrono::duration<double>(timeoutSeconds));
  std::string line;
  char buffer[4096];
  while (line.empty() || line.back() != '\n') {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd wanted{m_answers, POLLIN, 0};
    const int ready = left > 0 ? ::poll(&wanted, 1, static_cast<int>(left)) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      Stop();
      return Refused("the replay took too long to verify");
    }
    const ssize_t got = ::read(m_answers, buffer, sizeof buffer);
    if (got <= 0) {
      Stop();
      return Refused("the verifier stopped while playing the replay");
    }
    line.append(buffer, static_cast<size_t>(got));
  }
  Verdict verdict;
  if (!ParseVerdictLine(line, verdict)) {
    Stop();
    return Refused("the verifier gave no verdict");
  }
  return verdict;
}

VerificationPool::VerificationPool(std::vector<std::string> workerCommand, int workers, int queueLength,
                                   double timeoutSeconds)
    : m_queueLength(static_cast<size_t>(std::max(1, queueLength))), m_timeoutSeconds(timeoutSeconds) {
  for (int i = 0; i < std::max(1, workers); ++i) {
    m_workers.push_back(std::make_unique<WorkerProcess>(workerCommand));
    m_threads.emplace_back([this, worker = m_workers.back().get()] { Serve(*worker); });
  }
}

VerificationPool::~VerificationPool() {
  {
    const std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_ready.notify_all();
  for (std::thread& thread : m_threads) thread.join();
}

std::optional<std::future<Verdict>> VerificationPool::Submit(std::string replay) {
  const std::lock_guard lock(m_mutex);
  if (m_stopping || m_queue.size() >= m_queueLength) return std::nullopt;
  m_queue.push_back({std::move(replay), {}});
  std::future<Verdict> verdict = m_queue.back().verdict.get_future();
  m_ready.notify_one();
  return verdict;
}

size_t VerificationPool::waiting() const {
  const std::lock_guard lock(m_mutex);
  return m_queue.size();
}

VerificationPool::Totals VerificationPool::totals() const {
  const std::lock_guard lock(m_mutex);
  return m_totals;
}

void VerificationPool::Serve(WorkerProcess& worker) {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(m_mutex);
      m_ready.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
      if (m_queue.empty()) return;
      job = std::move(m_queue.front());
      m_queue.pop_front();
    }
    Verdict verdict = worker.Verify(job.replay, m_timeoutSeconds);
    {
      const std::lock_guard lock(m_mutex);
      m_totals.verified += verdict.played;
      m_totals.cpuSeconds += verdict.cpuSeconds;
    }
    job.verdict.set_value(std::move(verdict));
  }
}

}  // namespace server
