#pragma once
// The verifying side of the server: a process of its own (nimbora-server --worker) that reads
// replays from its standard input, plays each on the game headless and writes one verdict line
// for each to its standard output. It keeps nothing from one replay to the next; the game's
// globals make one game a process, so the server runs as many of these as it verifies at once.

#include <string>

#include "app/server/replay_rules.h"

namespace server {

// Until its input ends. The game's own output goes nowhere.
int RunVerifyWorker(const std::string& contentDir);

// The worker's answer on the wire, one line of JSON.
std::string VerdictLine(const Verdict& verdict);
// False when the line is not a verdict.
bool ParseVerdictLine(const std::string& line, Verdict& verdict);

}  // namespace server
