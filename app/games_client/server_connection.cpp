#include "app/games_client/server_connection.h"

#include <chrono>
#include <cstdio>
#include <future>

namespace app {
namespace {

// How long quitting waits for a request under way before it leaves it to the queue on disk.
constexpr auto kQuitWait = std::chrono::seconds(2);

}  // namespace

struct ServerConnection::Shared {
  ServerConnectionSettings settings;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void(GamesServerClient&)>> jobs;
  // Finished runs not yet in the queue on disk: they go there before any request, and before quitting.
  std::deque<RecordedRun> runsToKeep;
  bool stopping = false;
  Counts counts;
  // The last reading of each board, by "board/around|top", shown while the server is away.
  std::map<std::string, ServerBoard> lastKnown;
  std::promise<void> finished;
  std::string lastProblem;  // the connection's thread's own

  void Count(const SendOutcome& outcome);
  // Signs in if need be, then sends the posts waiting on disk.
  SendOutcome SendWaiting(GamesServerClient& client);
  // Puts every finished run in the queue on disk, its replay encoded here.
  void KeepRuns(GamesServerClient& client);
};

ServerConnection::ServerConnection(ServerConnectionSettings settings) : m_shared(std::make_shared<Shared>()) {
  m_shared->settings = std::move(settings);
  m_worker = std::thread(Work, m_shared);
}

ServerConnection::~ServerConnection() {
  std::future<void> finished = m_shared->finished.get_future();
  {
    const std::lock_guard lock(m_shared->mutex);
    m_shared->stopping = true;
  }
  m_shared->wake.notify_all();
  if (finished.wait_for(kQuitWait) == std::future_status::ready)
    m_worker.join();
  else
    m_worker.detach();  // it holds its own state, and what it is sending waits on disk
}

void ServerConnection::Ask(std::function<void(GamesServerClient&)> job) {
  {
    const std::lock_guard lock(m_shared->mutex);
    m_shared->jobs.push_back(std::move(job));
  }
  m_shared->wake.notify_all();
}

ServerConnection::Counts ServerConnection::counts() const {
  const std::lock_guard lock(m_shared->mutex);
  return m_shared->counts;
}

namespace {

// Signs in when the player has no token yet; says why not, once for each new reason.
bool SignedIn(GamesServerClient& client, const std::string& name, std::string& lastProblem) {
  if (client.signedIn()) return true;
  std::string error;
  if (client.SignIn(name, &error)) return true;
  if (error != lastProblem)
    std::fprintf(stderr, "nimbora: games server: not signed in yet: %s\n", error.c_str());
  lastProblem = error;
  return false;
}

}  // namespace

void ServerConnection::Shared::Count(const SendOutcome& outcome) {
  const std::lock_guard lock(mutex);
  counts.accepted += outcome.accepted;
  counts.refused += outcome.refused;
  counts.waiting = outcome.waiting;
}

SendOutcome ServerConnection::Shared::SendWaiting(GamesServerClient& client) {
  SendOutcome outcome;
  outcome.waiting = static_cast<int>(client.waiting());
  if (!SignedIn(client, settings.playerName, lastProblem) || outcome.waiting == 0) {
    Count(outcome);
    return outcome;
  }
  outcome = client.SendWaiting();
  for (const std::string& reason : outcome.reasons)
    std::fprintf(stderr, "nimbora: games server refused a score: %s\n", reason.c_str());
  Count(outcome);
  return outcome;
}

void ServerConnection::Shared::KeepRuns(GamesServerClient& client) {
  for (;;) {
    RecordedRun run;
    {
      const std::lock_guard lock(mutex);
      if (runsToKeep.empty()) return;
      run = std::move(runsToKeep.front());
      runsToKeep.pop_front();
    }
    std::string problem;
    try {
      if (!client.Keep({run.score, run.distance, EncodeReplay(run.Assemble())}))
        problem = "it could not be written to " + settings.dataFolder;
    } catch (const std::exception& e) {
      problem = e.what();
    }
    if (!problem.empty())
      std::fprintf(stderr, "nimbora: games server: a run cannot be posted: %s\n", problem.c_str());
  }
}

void ServerConnection::PostRun(RecordedRun run) {
  {
    const std::lock_guard lock(m_shared->mutex);
    m_shared->runsToKeep.push_back(std::move(run));
  }
  Ask([shared = m_shared](GamesServerClient& client) {
    const SendOutcome outcome = shared->SendWaiting(client);
    std::fprintf(stderr, "nimbora: games server: %d scores accepted, %d refused, %d waiting to be posted\n",
                 outcome.accepted, outcome.refused, outcome.waiting);
  });
}

void ServerConnection::ReadBoard(const std::string& board, bool around, int rows,
                                 std::function<void(BoardReading)> done) {
  Ask([shared = m_shared, board, around, rows, done = std::move(done)](GamesServerClient& client) {
    BoardReading reading;
    // What was played offline reaches the board before it is read.
    shared->SendWaiting(client);
    if (around && client.signedIn())
      reading.board = client.AroundMe(board, std::max(0, rows - 1) / 2);
    else if (!around)
      reading.board = client.Top(board, rows);
    reading.playerId = client.playerId();
    reading.reached = reading.board.online;
    const std::string key = board + (around ? "/around" : "/top");
    {
      const std::lock_guard lock(shared->mutex);
      ++shared->counts.reads;
      if (reading.reached)
        shared->lastKnown[key] = reading.board;
      else if (const auto known = shared->lastKnown.find(key); known != shared->lastKnown.end())
        reading.board.entries = known->second.entries;
      reading.known = reading.reached || shared->lastKnown.count(key) > 0;
    }
    done(std::move(reading));
  });
}

void ServerConnection::Work(std::shared_ptr<Shared> shared) {
  GamesServerClient client(shared->settings.url, shared->settings.dataFolder);
  {
    const std::lock_guard lock(shared->mutex);
    shared->counts.waiting = static_cast<int>(client.waiting());
  }
  // The player is signed in, and what the last session left waiting goes out, first.
  shared->SendWaiting(client);
  const auto retry = std::chrono::duration<double>(shared->settings.retrySeconds);
  for (;;) {
    std::function<void(GamesServerClient&)> job;
    {
      std::unique_lock lock(shared->mutex);
      shared->wake.wait_for(lock, retry, [&] { return shared->stopping || !shared->jobs.empty(); });
      if (shared->stopping) break;
      if (!shared->jobs.empty()) {
        job = std::move(shared->jobs.front());
        shared->jobs.pop_front();
      }
    }
    shared->KeepRuns(client);
    if (job)
      job(client);
    else
      shared->SendWaiting(client);
  }
  shared->KeepRuns(client);
  // Jobs left unasked at quit hold the shared state themselves: dropped here, or the state would
  // keep itself alive. What they would have sent is waiting on disk.
  std::deque<std::function<void(GamesServerClient&)>> unasked;
  {
    const std::lock_guard lock(shared->mutex);
    unasked.swap(shared->jobs);
  }
  unasked.clear();
  shared->finished.set_value();
}

}  // namespace app
