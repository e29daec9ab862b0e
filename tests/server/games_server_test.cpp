// The games server for real: a throwaway PostgreSQL cluster, nimbora-server on it, and replays
// recorded by the autopilot, posted over HTTP. One cluster and one server serve every case here
// (ctest runs them in one process).

#ifdef NIMBORA_SERVER

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>

#include "app/frame_loop.h"
#include "app/games_client/games_server_client.h"
#include "app/games_client/online_window.h"
#include "app/replay_file.h"
#include "engine/app/application.h"
#include "engine/app/device.h"
#include "engine/content/game_config.h"
#include "engine/content/layers.h"
#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/data/player_data_dive.h"
#include "game/frame/game_manager.h"
#include "game/powerups/consumable_database.h"
#include "game/services/highscore_ui.h"
#include "game/services/leaderboard_dive.h"
#include "game/services/player_settings.h"
#include "server/throwaway_postgres.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ServerPath() {
  if (const char* dir = std::getenv("NIMBORA_TEST_BINARY_DIR")) return std::string(dir) + "/nimbora-server";
  return (fs::read_symlink("/proc/self/exe").parent_path() / "nimbora-server").string();
}

int FreePort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ::bind(s, reinterpret_cast<sockaddr*>(&address), size);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
  ::close(s);
  return ntohs(address.sin_port);
}

// A run the autopilot played and recorded, with what its report says it reached.
struct Recorded {
  std::string replay;
  int64_t score = 0;
  double distance = 0.0;
};

// `extra` goes to the program's command line as it is.
Recorded Record(const test::TempFolder& root, uint32_t seed, const std::string& extra = "") {
  const std::string name = "run-" + std::to_string(seed);
  fs::create_directories(root.Path(name));
  const test::ProgramResult made =
      test::RunProgram("--headless --autopilot --runs 1 --run-seconds 4 --seed " + std::to_string(seed) +
                       " --data-dir " + root.Path(name) + " --record " + root.Path(name + ".replay") +
                       " --report " + root.Path(name + ".json") + " " + extra);
  if (made.status != 0)
    throw std::runtime_error("recording seed " + std::to_string(seed) + ": " + made.output);
  const Json report = Json::parse(ReadText(root.Path(name + ".json")));
  return {ReadText(root.Path(name + ".replay")), report["runs"].back()["score"].get<int64_t>(),
          report["runs"].back()["distance"].get<double>()};
}

// nimbora-server as its own process, its output in a log file.
class ServerProcess {
 public:
  ~ServerProcess() { Kill(); }

  std::string Start(const std::vector<std::string>& arguments, const std::string& log) {
    m_log = log;
    std::vector<std::string> command = {ServerPath()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& part : command) argv.push_back(part.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int failed = ::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return "cannot start " + command[0];
    return "";
  }

  // Kills it at once, as a crash or a power cut would.
  void Kill() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
  }
  bool Exited() { return m_pid <= 0 || ::waitpid(m_pid, nullptr, WNOHANG) == m_pid; }
  std::string Log() const { return ReadText(m_log); }

 private:
  pid_t m_pid = -1;
  std::string m_log;
};

struct Answer {
  int status = 0;
  Json body;
};

// Empty once the server answers on the port.
std::string StartAndWait(ServerProcess& server, const std::vector<std::string>& arguments,
                         const std::string& log, int port) {
  if (std::string problem = server.Start(arguments, log); !problem.empty()) return problem;
  httplib::Client client("127.0.0.1", port);
  for (int tries = 0; tries < 600; ++tries) {
    if (auto res = client.Get("/v1/health"); res && res->status == 200) return "";
    if (server.Exited()) return "nimbora-server stopped:\n" + server.Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return "nimbora-server did not answer:\n" + server.Log();
}

// What every case shares: the cluster, the server and the recorded runs.
struct World {
  test::TempFolder root{"games-server"};
  test::ThrowawayPostgres postgres;
  ServerProcess server;
  int port = 0;
  std::vector<std::string> arguments;
  Recorded first, second, tampered, otherContent, quotedDevice, offline;
  std::vector<Recorded> load;

  std::vector<Recorded> flood;

  std::string StartServer() { return StartAndWait(server, arguments, root.Path("server.log"), port); }
};

World* g_world = nullptr;
std::string g_problem;

class GamesServer : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    g_world = new World;
    try {
      g_problem = g_world->postgres.Start();
      if (!g_problem.empty()) return;
      World& w = *g_world;
      // Other content: the game's own, with one file changed in a way that plays the same.
      const std::string other = w.root.Path("other-content");
      fs::copy(NIMBORA_CONTENT_DIR, other, fs::copy_options::recursive);
      std::ofstream(other + "/game.json", std::ios::app) << "\n";
      std::vector<std::future<Recorded>> made;
      for (uint32_t seed : {1u, 2u, 3u})
        made.push_back(std::async(std::launch::async, Record, std::cref(w.root), seed, ""));
      made.push_back(std::async(std::launch::async, Record, std::cref(w.root), 4u, "--content " + other));
      // A device whose name reads as SQL: the replay carries it into the store.
      made.push_back(std::async(std::launch::async, Record, std::cref(w.root), 5u,
                                "--device-id \"x'); DROP TABLE runs;--\""));
      made.push_back(std::async(std::launch::async, Record, std::cref(w.root), 6u, ""));
      for (uint32_t seed = 11; seed < 21; ++seed)
        made.push_back(std::async(std::launch::async, Record, std::cref(w.root), seed, ""));
      w.first = made[0].get();
      w.second = made[1].get();
      w.tampered = made[2].get();
      w.otherContent = made[3].get();
      w.quotedDevice = made[4].get();
      w.offline = made[5].get();
      for (size_t i = 6; i < made.size(); ++i) (i < 12 ? w.load : w.flood).push_back(made[i].get());

      w.port = FreePort();
      w.arguments = {"--db",
                     w.postgres.address(),
                     "--port",
                     std::to_string(w.port),
                     "--workers",
                     "2",
                     "--max-body-bytes",
                     "1048576",
                     "--max-replay-seconds",
                     "60",
                     "--posts-per-minute",
                     "20",
                     "--requests-per-minute",
                     "100000",
                     "--verify-seconds",
                     "300"};
      g_problem = w.StartServer();
    } catch (const std::exception& e) {
      g_problem = e.what();
    }
  }
  static void TearDownTestSuite() {
    delete g_world;
    g_world = nullptr;
  }

 protected:
  void SetUp() override {
    if (!g_problem.empty()) FAIL() << g_problem;
  }
  World& world() { return *g_world; }

  // To the shared server, or to the one on `port`.
  Answer Send(const std::string& method, const std::string& path, const std::string& body = "",
              const std::string& token = "", int port = 0) {
    httplib::Client client("127.0.0.1", port ? port : world().port);
    client.set_read_timeout(300, 0);
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    const httplib::Result res =
        method == "GET" ? client.Get(path, headers) : client.Post(path, headers, body, "application/json");
    if (!res) return {-1, Json()};
    return {res->status, Json::parse(res->body, nullptr, false)};
  }

  // A new player's token.
  std::string SignIn(const std::string& name) {
    const Answer answer = Send("POST", "/v1/players", Json{{"name", name}}.dump());
    EXPECT_EQ(answer.status, 201) << answer.body.dump();
    return answer.body.value("token", "");
  }

  static std::string Post(const Recorded& run) {
    return Json{{"score", run.score}, {"distance", run.distance}, {"replay", run.replay}}.dump();
  }
  static std::vector<int64_t> Players(const Json& board) {
    std::vector<int64_t> players;
    for (const Json& entry : board["entries"]) players.push_back(entry["player"].get<int64_t>());
    return players;
  }
};

TEST_F(GamesServer, SignInGivesAPlayerASecretOfWhichOnlyAHashIsKept) {
  const Answer answer = Send("POST", "/v1/players", R"({"name": "Ada Lovelace"})");
  ASSERT_EQ(answer.status, 201) << answer.body.dump();
  const std::string token = answer.body["token"];
  EXPECT_TRUE(std::regex_match(token, std::regex("[0-9a-f]{64}"))) << token;
  EXPECT_EQ(answer.body["name"], "Ada Lovelace");
  const std::string player = std::to_string(answer.body["player"].get<int64_t>());
  const test::ProgramResult kept =
      world().postgres.Query("SELECT token_hash FROM players WHERE id = " + player);
  ASSERT_EQ(kept.status, 0) << kept.output;
  EXPECT_EQ(kept.output.size(), 65u) << kept.output;  // a hash of 64 digits and a line break
  EXPECT_EQ(kept.output.find(token), std::string::npos);
  const test::ProgramResult plain =
      world().postgres.Query("SELECT count(*) FROM players WHERE token_hash = '" + token + "'");
  EXPECT_EQ(plain.output, "0\n");

  // The token signs its player in; another one does not.
  EXPECT_EQ(Send("GET", "/v1/boards/score/around", "", token).status, 200);
  EXPECT_EQ(Send("GET", "/v1/boards/score/around", "", std::string(64, 'a')).status, 401);
}

TEST_F(GamesServer, HonestAutopilotRunsAreRankedOnBothBoards) {
  const std::string ada = SignIn("Ada");
  const std::string bob = SignIn("Bob");
  for (const auto& [token, run] : {std::pair{ada, &world().first}, std::pair{bob, &world().second}}) {
    const Answer answer = Send("POST", "/v1/scores", Post(*run), token);
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    EXPECT_EQ(answer.body["score"], run->score);
    EXPECT_DOUBLE_EQ(answer.body["distance"].get<double>(), run->distance);
    EXPECT_FALSE(answer.body["repeated"].get<bool>());
  }
  // Posted again (a client retrying), it counts once.
  const Answer again = Send("POST", "/v1/scores", Post(world().first), ada);
  ASSERT_EQ(again.status, 200) << again.body.dump();
  EXPECT_TRUE(again.body["repeated"].get<bool>());

  for (const char* board : {"score", "distance"}) {
    SCOPED_TRACE(board);
    const Json top = Send("GET", std::string("/v1/boards/") + board + "/top?count=100").body;
    std::vector<double> values;
    for (const Json& entry : top["entries"]) values.push_back(entry["value"].get<double>());
    EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend())) << top.dump();
    const bool scoreBoard = std::string(board) == "score";
    const double a = scoreBoard ? world().first.score : world().first.distance;
    const double b = scoreBoard ? world().second.score : world().second.distance;
    EXPECT_NE(std::find(values.begin(), values.end(), a), values.end()) << top.dump();
    EXPECT_NE(std::find(values.begin(), values.end(), b), values.end()) << top.dump();

    // Around Ada: her entry and Bob's, in board order, with ranks that follow the values.
    const Json around = Send("GET", std::string("/v1/boards/") + board + "/around?count=50", "", ada).body;
    ASSERT_GE(around["entries"].size(), 2u) << around.dump();
    const Json* mine = nullptr;
    for (const Json& entry : around["entries"])
      if (entry["name"] == "Ada" && entry["value"].get<double>() == a) mine = &entry;
    ASSERT_NE(mine, nullptr) << around.dump();
    int64_t higher = 0;
    for (double v : values) higher += v > a;
    EXPECT_EQ((*mine)["rank"].get<int64_t>(), higher + 1) << top.dump();
  }
}

TEST_F(GamesServer, RefusesEveryRunNoHonestGameReaches) {
  const std::string eve = SignIn("Eve");
  const Recorded& run = world().tampered;
  auto edited = [&](const std::function<void(app::Replay&)>& edit) {
    app::Replay replay = app::DecodeReplay(run.replay, "tampered");
    edit(replay);
    return Json{{"score", run.score}, {"distance", run.distance}, {"replay", app::EncodeReplay(replay)}}
        .dump();
  };
  auto claim = [&](int64_t score, double distance) {
    return Json{{"score", score}, {"distance", distance}, {"replay", run.replay}}.dump();
  };
  struct Case {
    const char* what;
    std::string body;
    std::string token;
    int status;
    const char* reason;  // a regular expression the reason matches
  };
  const std::vector<Case> cases = {
      {"a raised score", claim(run.score + 1, run.distance), eve, 422, "claimed score"},
      {"a raised distance", claim(run.score, run.distance + 1.0), eve, 422, "claimed distance"},
      {"changed frames", edited([](app::Replay& r) {
         for (size_t i = r.frames.size() / 2; i < r.frames.size(); ++i)
           r.frames[i].input.acceleration.x = -0.9f;
       }),
       eve, 422, "does not reach the results|goes another way"},
      {"other content", Post(world().otherContent), eve, 422, "other content"},
      {"a replay that names no content", edited([](app::Replay& r) { r.contentHash.clear(); }), eve, 422,
       "does not say which content"},
      {"an invincible run", edited([](app::Replay& r) { r.options.invincible = true; }), eve, 422,
       "cannot be hurt"},
      {"more game time than the cap",
       edited([](app::Replay& r) { r.frames.resize(61 * 60, r.frames.back()); }), eve, 422,
       "asks for .* s of play"},
      {"a damaged replay",
       Json{{"score", run.score},
            {"distance", run.distance},
            {"replay", run.replay.substr(0, run.replay.size() / 2)}}
           .dump(),
       eve, 422, "not valid JSON"},
      {"a forged token", claim(run.score, run.distance), std::string(64, 'f'), 401, "not known"},
      {"no token", claim(run.score, run.distance), "", 401, "sign in"},
      {"an oversized body", std::string(2 << 20, ' '), eve, 413, "larger than the server takes"},
      {"malformed JSON", R"({"score": 1, "distance": )", eve, 400, "not valid JSON"},
      {"a claim with no replay", R"({"score": 1, "distance": 2})", eve, 400, "\"replay\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Answer answer = Send("POST", "/v1/scores", c.body, c.token);
    EXPECT_EQ(answer.status, c.status) << answer.body.dump();
    EXPECT_TRUE(std::regex_search(answer.body.value("error", ""), std::regex(c.reason)))
        << answer.body.dump();
  }
  // None of them reached a board.
  for (const char* board : {"score", "distance"})
    EXPECT_TRUE(Send("GET", std::string("/v1/boards/") + board + "/around", "", eve).body["entries"].empty());
}

TEST_F(GamesServer, NamesAreCheckedAndTextNeverRunsAsSql) {
  const std::vector<std::string> refused = {"Robert'); DROP TABLE players;--",
                                            "x' OR '1'='1",
                                            "ab",
                                            std::string(21, 'a'),
                                            " Ada",
                                            "Ada  Byron",
                                            "N\xc3\xa4me",
                                            "tab\there"};
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    const Answer answer = Send("POST", "/v1/players",
                               Json{{"name", name}}.dump(-1, ' ', false, Json::error_handler_t::replace));
    EXPECT_EQ(answer.status, 400) << answer.body.dump();
    EXPECT_TRUE(std::regex_search(answer.body.value("error", ""), std::regex("the name")))
        << answer.body.dump();
  }
  EXPECT_EQ(Send("GET", "/v1/boards/score';DROP%20TABLE%20bests;--/top").status, 404);
  EXPECT_EQ(Send("GET", "/v1/boards/score/top?count=1;DROP").status, 400);
  // Text that passes every check goes to the database as a value, quotes and all.
  const Answer stored = Send("POST", "/v1/scores", Post(world().quotedDevice), SignIn("Quoted"));
  ASSERT_EQ(stored.status, 200) << stored.body.dump();
  EXPECT_EQ(
      world().postgres.Query("SELECT count(*) FROM runs WHERE replay LIKE '%DROP TABLE runs;--%'").output,
      "1\n");
  // The tables are all there, and a good name still signs in.
  EXPECT_EQ(world().postgres.Query("SELECT count(*) FROM players WHERE name LIKE '%DROP%'").output, "0\n");
  EXPECT_EQ(Send("GET", "/v1/boards/score/top").status, 200);
  EXPECT_FALSE(SignIn("O.Brien-2_x").empty());
}

TEST_F(GamesServer, APlayerPostingTooOftenIsToldToWait) {
  const std::string busy = SignIn("Busy");
  int waited = 0;
  for (int i = 0; i < 21; ++i) {
    const Answer answer = Send("POST", "/v1/scores", "{}", busy);
    if (answer.status == 429)
      ++waited;
    else
      EXPECT_EQ(answer.status, 400) << answer.body.dump();
  }
  EXPECT_EQ(waited, 1);
  // Another player is not held back by it.
  EXPECT_EQ(Send("POST", "/v1/scores", "{}", SignIn("Calm")).status, 400);
}

TEST_F(GamesServer, KilledMidLoadKeepsEveryScoreItAccepted) {
  World& w = world();
  std::vector<std::string> tokens;
  for (size_t i = 0; i < w.load.size(); ++i) tokens.push_back(SignIn("Loader " + std::to_string(i)));
  std::atomic<int> accepted{0};
  std::vector<std::future<Answer>> posts;
  for (size_t i = 0; i < w.load.size(); ++i)
    posts.push_back(std::async(std::launch::async, [&, i] {
      Answer answer = Send("POST", "/v1/scores", Post(w.load[i]), tokens[i]);
      if (answer.status == 200) ++accepted;
      return answer;
    }));
  // Killed as soon as it has said yes once, with the others still on their way.
  while (accepted == 0 && std::any_of(posts.begin(), posts.end(), [](auto& p) {
           return p.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
         }))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  w.server.Kill();
  std::vector<Answer> answers;
  for (auto& post : posts) answers.push_back(post.get());
  ASSERT_GE(accepted.load(), 1);

  const std::string restarted = w.StartServer();
  ASSERT_EQ(restarted, "");
  for (size_t i = 0; i < answers.size(); ++i) {
    SCOPED_TRACE("post " + std::to_string(i));
    const Json around = Send("GET", "/v1/boards/score/around?count=0", "", tokens[i]).body;
    if (answers[i].status == 200) {
      ASSERT_EQ(around["entries"].size(), 1u) << around.dump();
      EXPECT_EQ(around["entries"][0]["value"], w.load[i].score);
    } else {
      EXPECT_EQ(answers[i].status, -1) << answers[i].body.dump();  // cut off, never refused
      EXPECT_LE(around["entries"].size(), 1u) << around.dump();
    }
    // Posted again after the restart, every run counts, once. A post cut off may still have been
    // stored just before the kill (a run is stored before its answer goes out): then it is a repeat.
    const Answer again = Send("POST", "/v1/scores", Post(w.load[i]), tokens[i]);
    EXPECT_EQ(again.status, 200) << again.body.dump();
    if (answers[i].status == 200) {
      EXPECT_TRUE(again.body.value("repeated", false)) << again.body.dump();
    }
    const Json after = Send("GET", "/v1/boards/score/around?count=0", "", tokens[i]).body;
    ASSERT_EQ(after["entries"].size(), 1u) << after.dump();
    EXPECT_EQ(after["entries"][0]["value"], w.load[i].score);
  }
}

TEST_F(GamesServer, AFloodOfPostsIsTurnedAwayWhileTheQueueIsFullAndTheServerGoesOn) {
  World& w = world();
  // A server of one worker and a queue of one, on the same database.
  ServerProcess small;
  const int port = FreePort();
  std::vector<std::string> arguments = w.arguments;
  arguments[3] = std::to_string(port);
  arguments[5] = "1";  // --workers
  arguments.insert(arguments.end(), {"--queue", "1"});
  ASSERT_EQ(StartAndWait(small, arguments, w.root.Path("small-server.log"), port), "");
  std::vector<std::string> tokens;
  for (size_t i = 0; i < w.flood.size(); ++i) tokens.push_back(SignIn("Flood " + std::to_string(i)));
  std::vector<std::future<Answer>> posts;
  for (size_t i = 0; i < w.flood.size(); ++i)
    posts.push_back(std::async(std::launch::async, [&, i] {
      return Send("POST", "/v1/scores", Post(w.flood[i]), tokens[i], port);
    }));
  std::vector<size_t> turnedAway;
  for (size_t i = 0; i < posts.size(); ++i) {
    const Answer answer = posts[i].get();
    if (answer.status == 503) {
      EXPECT_TRUE(std::regex_search(answer.body.value("error", ""), std::regex("busy")))
          << answer.body.dump();
      turnedAway.push_back(i);
    } else {
      EXPECT_EQ(answer.status, 200) << answer.body.dump();
    }
  }
  EXPECT_FALSE(turnedAway.empty()) << w.flood.size() << " posts at once all found room in a queue of one";
  EXPECT_LT(turnedAway.size(), w.flood.size() - 1) << "the worker and the queue took less than one each";
  // Once the flood has passed, the server takes them.
  for (size_t i : turnedAway) {
    const Answer again = Send("POST", "/v1/scores", Post(w.flood[i]), tokens[i], port);
    EXPECT_EQ(again.status, 200) << again.body.dump();
  }
}

TEST_F(GamesServer, AVerificationThatTakesTooLongIsRefusedAndTheServerGoesOn) {
  World& w = world();
  // A server on the same database whose workers may spend a tenth of a second on a replay: less
  // than booting the game takes.
  ServerProcess strict;
  const int port = FreePort();
  std::vector<std::string> arguments = w.arguments;
  arguments[3] = std::to_string(port);
  arguments[5] = "1";                       // --workers
  arguments[arguments.size() - 1] = "0.1";  // --verify-seconds
  ASSERT_EQ(StartAndWait(strict, arguments, w.root.Path("strict-server.log"), port), "");
  const Recorded run = Record(w.root, 51);
  const std::string token = SignIn("Patient");
  // Twice: the worker that was stopped for its time is replaced, and the server answers each.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    const Answer answer = Send("POST", "/v1/scores", Post(run), token, port);
    EXPECT_EQ(answer.status, 422) << answer.body.dump();
    EXPECT_TRUE(std::regex_search(answer.body.value("error", ""), std::regex("took too long to verify")))
        << answer.body.dump();
    EXPECT_EQ(Send("GET", "/v1/health", "", "", port).status, 200);
  }
  EXPECT_FALSE(strict.Exited()) << strict.Log();
  EXPECT_TRUE(Send("GET", "/v1/boards/score/around", "", token, port).body["entries"].empty());
  // The same replay on a server with time for it counts.
  EXPECT_EQ(Send("POST", "/v1/scores", Post(run), token).status, 200);
}

TEST_F(GamesServer, APostMadeOfflineWaitsOnDiskAndReachesTheBoardLater) {
  World& w = world();
  const std::string url = "http://127.0.0.1:" + std::to_string(w.port);
  const std::string data = w.root.Path("offline-player");
  {
    app::GamesServerClient client(url, data);
    ASSERT_TRUE(client.SignIn("Offline"));
  }
  w.server.Kill();
  {
    app::GamesServerClient client(url, data);
    EXPECT_TRUE(client.signedIn()) << "the token was not kept";
    const app::SendOutcome sent = client.Post({w.offline.score, w.offline.distance, w.offline.replay});
    EXPECT_EQ(sent.accepted, 0);
    EXPECT_EQ(sent.waiting, 1);
    EXPECT_FALSE(client.Top("score", 10).online);
  }
  ASSERT_EQ(w.StartServer(), "");
  // The game started again: the post is still waiting, and goes out now.
  app::GamesServerClient client(url, data);
  ASSERT_EQ(client.waiting(), 1u);
  const app::SendOutcome sent = client.SendWaiting();
  EXPECT_EQ(sent.accepted, 1) << (sent.reasons.empty() ? "" : sent.reasons.front());
  EXPECT_EQ(client.waiting(), 0u);
  const app::ServerBoard mine = client.AroundMe("score", 0);
  ASSERT_TRUE(mine.online) << mine.error;
  ASSERT_EQ(mine.entries.size(), 1u);
  EXPECT_EQ(mine.entries[0].name, "Offline");
  EXPECT_EQ(mine.entries[0].value, w.offline.score);
}

TEST_F(GamesServer, AHeadlessSessionPostsItsRunWithItsReplay) {
  const std::string data = world().root.Path("program-player");
  fs::create_directories(data);
  const test::ProgramResult played = test::RunProgram(
      "--headless --autopilot --runs 1 --run-seconds 3 --seed 31 --data-dir " + data +
      " --games-server http://127.0.0.1:" + std::to_string(world().port) + " --player-name Headless");
  ASSERT_EQ(played.status, 0) << played.output;
  EXPECT_NE(played.output.find("1 scores accepted, 0 refused, 0 waiting"), std::string::npos)
      << played.output;
  const Json top = Send("GET", "/v1/boards/distance/top?count=100").body;
  EXPECT_NE(top.dump().find("\"Headless\""), std::string::npos) << top.dump();
}

// The window's game as the games server's client, in this process: the shipped game on an engine
// of its own, played through its input, its session recorded and its runs posted as the window
// does it. The process is set up as a replay's start sets it up, so the server plays the same game.
class WindowGame {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  WindowGame(const std::string& url, const std::string& data, uint32_t seed) {
    engine::Application::SetPersistentDataPath(data);
    engine::Application::SetStreamingContentPath(NIMBORA_CONTENT_DIR);
    engine::Application::SetScreenSize(540, 960);
    engine::Device::SetUniqueIdentifier("window-of-the-test");
    engine::Random::InitState(seed);
    PlayerDataDive::DestroyInstance();
    PlayerSettings::Reset();
    ConsumableDatabase::ResetForTests();
    m_online = std::make_unique<app::OnlineWindow>(app::ServerConnectionSettings{url, "Window", data, 0.5});
    m_options.runSeconds = 3.0f;
    m_options.frameSeconds = kFrame;
    app::FrameScript* script = m_online->Record(seed, m_options, nullptr);
    m_engine = std::make_unique<engine::Engine>();
    m_engine->GetSystem<engine::InputSystem>().SetSource(script->Input(m_input));
    m_loop = std::make_unique<app::FrameLoop>(*m_engine, m_options, seed, script);
    engine::BootGame();
  }
  ~WindowGame() {
    m_loop.reset();
    m_engine.reset();
    m_online.reset();
    PlayerDataDive::DestroyInstance();
    PlayerSettings::Reset();
    ConsumableDatabase::ResetForTests();
    engine::Layers::Reset();
    engine::Application::SetPersistentDataPath("");
    engine::Device::SetUniqueIdentifier("");
  }

  // Frames until the condition holds, at most `limit`; `waitMs` of real time between frames
  // leaves the connection's thread time for the network.
  template <class Condition>
  bool StepUntil(Condition done, int limit, int waitMs = 0) {
    for (int i = 0; i < limit && !done(); ++i) {
      m_loop->Step(kFrame);
      if (waitMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    }
    return done();
  }
  static bool Clickable(const std::string& path) {
    const engine::SceneObject* object = engine::SceneObject::Find(path);
    const auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    return object && object->activeInHierarchy() && button && button->interactable();
  }
  // Waits for the button, then presses and releases the pointer over it, as a finger does.
  bool Tap(const std::string& path) {
    if (!StepUntil([&] { return Clickable(path); }, 900)) return false;
    const auto* rect = engine::SceneObject::Find(path)->GetComponent<engine::UiRect>();
    m_input->SetMousePosition(rect->ScreenRectangle().center());
    m_input->PressMouse();
    m_loop->Step(kFrame);
    m_input->ReleaseMouse();
    m_loop->Step(kFrame);
    return true;
  }
  // From the loadout's (or the game over's) button into a run, to its game over.
  bool PlayRun(const std::string& button) {
    const size_t before = runs().size();
    return Tap(button) && StepUntil([&] { return runs().size() > before; }, 60 * 60) &&
           StepUntil([] { return Clickable("Game Over Canvas/Leaderboard"); }, 600);
  }
  const std::vector<app::RunRecord>& runs() const { return m_loop->watcher().runs(); }
  app::ServerConnection& connection() { return m_online->connection(); }

  static LeaderboardDive& Panel() {
    return *engine::SceneObject::Find("Leaderboard Canvas/Leaderboard")->GetComponent<LeaderboardDive>();
  }
  static std::string Status() { return Panel().status->text; }
  // "place name value" of each row the panel shows.
  static std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (HighscoreUI* row : Panel().entriesRoot->GetComponentsInChildren<HighscoreUI>(false))
      rows.push_back(row->number->text + " " + row->playerName->text + " " + row->score->text);
    return rows;
  }

 private:
  std::unique_ptr<app::OnlineWindow> m_online;
  app::SessionOptions m_options;
  std::unique_ptr<engine::Engine> m_engine;
  std::shared_ptr<engine::ScriptedInputSource> m_input = std::make_shared<engine::ScriptedInputSource>();
  std::unique_ptr<app::FrameLoop> m_loop;
};

TEST_F(GamesServer, TheWindowsGamePostsEachRunAndItsPanelShowsTheBoardOrSaysItIsOffline) {
  World& w = world();
  const std::string data = w.root.Path("window-player");
  fs::create_directories(data);
  WindowGame game("http://127.0.0.1:" + std::to_string(w.port), data, 41);
  auto accepted = [&](int count) {
    return [&game, count] { return game.connection().counts().accepted >= count; };
  };

  // Signed in, a run played to its game over, its replay judged and ranked.
  ASSERT_TRUE(game.PlayRun("Loadout Canvas/Run"));
  ASSERT_TRUE(game.StepUntil(accepted(1), 3000, 10))
      << "refused: " << game.connection().counts().refused << "\n"
      << w.server.Log();
  const app::RunRecord first = game.runs().back();
  ASSERT_TRUE(game.Tap("Game Over Canvas/Leaderboard"));
  ASSERT_TRUE(game.StepUntil([] { return WindowGame::Status().empty(); }, 3000, 10)) << WindowGame::Status();
  const std::string mine = " Window " + std::to_string(first.score);
  std::vector<std::string> rows = WindowGame::Rows();
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.ends_with(mine); }))
      << testing::PrintToString(rows);
  const Json top = Send("GET", "/v1/boards/distance/top?count=100").body;
  EXPECT_NE(top.dump().find("\"Window\""), std::string::npos) << top.dump();

  // The server away: the next run waits on disk, and the panel says the board is offline.
  w.server.Kill();
  ASSERT_TRUE(game.Tap("Leaderboard Canvas/Leaderboard/Window/Close"));
  ASSERT_TRUE(game.Tap("Game Over Canvas/Loadout"));
  ASSERT_TRUE(game.PlayRun("Loadout Canvas/Run"));
  ASSERT_TRUE(game.StepUntil([&] { return game.connection().counts().waiting == 1; }, 3000, 10));
  ASSERT_TRUE(game.Tap("Game Over Canvas/Leaderboard"));
  ASSERT_TRUE(game.StepUntil([] { return WindowGame::Status() == LeaderboardDive::k_OfflineText; }, 3000, 10))
      << WindowGame::Status();
  EXPECT_EQ(WindowGame::Rows(), rows) << "the last rows known, said to be offline";

  // Back again: the waiting run goes out before the board is read, and the panel shows it current.
  ASSERT_EQ(w.StartServer(), "");
  ASSERT_TRUE(game.Tap("Leaderboard Canvas/Leaderboard/Window/Close"));
  ASSERT_TRUE(game.Tap("Game Over Canvas/Leaderboard"));
  ASSERT_TRUE(game.StepUntil([] { return WindowGame::Status().empty(); }, 3000, 10)) << WindowGame::Status();
  EXPECT_EQ(game.connection().counts().accepted, 2) << w.server.Log();
  EXPECT_EQ(game.connection().counts().waiting, 0);
  const Json account = Json::parse(ReadText(data + "/games-server/account.json"));
  EXPECT_EQ(world()
                .postgres
                .Query("SELECT count(*) FROM runs WHERE player_id = " +
                       std::to_string(account["player"].get<int64_t>()))
                .output,
            "2\n");
  const app::RunRecord second = game.runs().back();
  const std::string best = " Window " + std::to_string(std::max(first.score, second.score));
  rows = WindowGame::Rows();
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.ends_with(best); }))
      << testing::PrintToString(rows);
}

}  // namespace

#endif
