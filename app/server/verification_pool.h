#pragma once
// Replays waiting to be verified, and the workers that verify them: one thread for each worker
// process, taking replays from one bounded queue. A full queue turns a replay away at once, so a
// flood of posts delays verification and never piles up without end. A worker that takes too long
// or dies is killed and started again for the next replay.

#include <sys/types.h>

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/server/replay_rules.h"

namespace server {

// One verifying process (nimbora-server --worker), started when first needed.
class WorkerProcess {
 public:
  explicit WorkerProcess(std::vector<std::string> command) : m_command(std::move(command)) {}
  ~WorkerProcess() { Stop(); }
  WorkerProcess(const WorkerProcess&) = delete;
  WorkerProcess& operator=(const WorkerProcess&) = delete;

  Verdict Verify(const std::string& replay, double timeoutSeconds);

 private:
  bool Start();
  void Stop();

  std::vector<std::string> m_command;
  pid_t m_pid = -1;
  int m_requests = -1;
  int m_answers = -1;
};

class VerificationPool {
 public:
  VerificationPool(std::vector<std::string> workerCommand, int workers, int queueLength,
                   double timeoutSeconds);
  ~VerificationPool();

  // Empty when the queue is full.
  std::optional<std::future<Verdict>> Submit(std::string replay);
  size_t waiting() const;
  // Replays played to a verdict since the start, and the workers' processor time on them.
  struct Totals {
    int64_t verified = 0;
    double cpuSeconds = 0.0;
  };
  Totals totals() const;
  int workers() const { return static_cast<int>(m_threads.size()); }

 private:
  struct Job {
    std::string replay;
    std::promise<Verdict> verdict;
  };
  void Serve(WorkerProcess& worker);

  const size_t m_queueLength;
  const double m_timeoutSeconds;
  mutable std::mutex m_mutex;
  std::condition_variable m_ready;
  std::deque<Job> m_queue;
  Totals m_totals;
  bool m_stopping = false;
  std::vector<std::unique_ptr<WorkerProcess>> m_workers;
  std::vector<std::thread> m_threads;
};

}  // namespace server
