#!/usr/bin/env bash
# Plays N autopilot runs headless and checks that the game holds up over them: after the first
# run the objects alive outside the pools stop growing, the pools stop growing once they have met
# the level's busiest moments, and the purse at the end is the purse at the start plus what the
# runs credited, less the second chances bought.
#
#   scripts/soak.sh N [options for nimbora...]    e.g. scripts/soak.sh 100 --run-seconds 30
#
# The program is $NIMBORA, else the release build, else the debug build. Exits non-zero, saying
# why, when a check fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [[ $# -lt 1 || ! "$1" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 RUNS [nimbora options...]" >&2
  exit 2
fi
runs=$1
shift
program=${NIMBORA:-}
for candidate in "$root/build/release/nimbora" "$root/build/debug/nimbora"; do
  [[ -z "$program" && -x "$candidate" ]] && program=$candidate
done
if [[ -z "$program" || ! -x "$program" ]]; then
  echo "soak: no nimbora program: build one or set NIMBORA" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/nimbora-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT
report="$work/report.json"
if ! "$program" --headless --autopilot --runs "$runs" --data-dir "$work/data" --seed "${SOAK_SEED:-1}" \
  --report "$report" --soak-stats "$@" >"$work/log.txt" 2>&1; then
  echo "soak: the session failed:" >&2
  tail -n 20 "$work/log.txt" >&2
  exit 1
fi

# The report is indented JSON, one value a line: the runs' values in order, then the purse.
awk -v expected="$runs" '
  function value(line) { sub(/^[^:]*: */, "", line); sub(/,$/, "", line); gsub(/"/, "", line); return line }
  /"purse":/ { purse = 1 }
  purse && /"before":/ { side = "before" }
  purse && /"after":/ { side = "after" }
  purse && /"coins":/ { coins[side] = value($0) }
  purse && /"premium":/ { premium[side] = value($0) }
  !purse && /"coins":/ { runCoins += value($0) }
  !purse && /"premium":/ { runPremium += value($0) }
  !purse && /"secondChance": "premium"/ { bought++ }
  /"liveObjects":/ { live[++n] = value($0) }
  /"pooledObjects":/ { pooled[++m] = value($0) }
  END {
    failed = 0
    if (n != expected) { printf "soak: %d runs reported, %d asked for\n", n, expected; exit 1 }
    # Counted as each run starts. Objects outside the pools: what the first run left is all there is.
    for (i = 3; i <= n; i++)
      if (live[i] > live[2]) { printf "soak: run %d starts with %d objects alive outside the pools, more than the %d after the first run: something is kept alive\n", i, live[i], live[2]; failed = 1 }
    # The pools grow only when a run meets a busier moment than any before, which gets rarer: in
    # at most a quarter of the runs, and in the second half by less than in the first (one
    # late copy aside).
    grew = 0
    for (i = 2; i <= n; i++) if (pooled[i] > pooled[i - 1]) grew++
    allowed = int((n + 2) / 4); if (allowed < 1) allowed = 1
    half = int((n + 1) / 2)
    if (grew > allowed) { printf "soak: the pools grew at the start of %d of %d runs: a pool keeps growing\n", grew, n; failed = 1 }
    late = pooled[n] - pooled[half]; early = pooled[half] - pooled[1]
    if (n >= 4 && late > 1 && late >= early) { printf "soak: the pools grew by %d copies in the second half of the runs, no fewer than the %d of the first: a pool keeps growing\n", late, early; failed = 1 }
    wantCoins = coins["before"] + runCoins
    wantPremium = premium["before"] + runPremium - 5 * bought
    if (coins["after"] != wantCoins) { printf "soak: the purse holds %d coins, not the %d before plus the %d the runs credited\n", coins["after"], coins["before"], runCoins; failed = 1 }
    if (premium["after"] != wantPremium) { printf "soak: the purse holds %d premium coins, not the %d before plus the %d credited less %d second chances\n", premium["after"], premium["before"], runPremium, bought; failed = 1 }
    if (failed) exit 1
    printf "soak: %d runs; %d objects alive outside the pools after the first run, %d at the last start; pools of %d copies at the first start, %d at the last (grown in %d runs); purse %d coins and %d premium coins, as credited\n", n, live[2 <= n ? 2 : 1], live[n], pooled[1], pooled[n], grew, coins["after"], premium["after"]
  }' "$report"
