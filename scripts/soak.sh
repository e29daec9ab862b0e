#!/usr/bin/env bash
# Plays N autopilot runs headless and checks that the game holds up over them: after the first
# run the live objects stop growing, the pools stay bounded, and the purse at the end is the purse
# at the start plus what the runs credited, less the second chances bought.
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
    # What the first run built stays; later runs may fill the pools a little further as the
    # level brings more at once, but never keep adding: the second half adds nothing.
    half = int((n + 1) / 2); liveTop = 0; poolTop = 0
    for (i = 1; i <= half; i++) { if (live[i] > liveTop) liveTop = live[i]; if (pooled[i] > poolTop) poolTop = pooled[i] }
    for (i = half + 1; i <= n; i++) {
      if (live[i] > liveTop) { printf "soak: run %d ends with %d live objects, more than the %d of runs 1 to %d: something is kept alive\n", i, live[i], liveTop, half; failed = 1 }
      if (pooled[i] > poolTop) { printf "soak: run %d ends with %d pooled copies, more than the %d of runs 1 to %d: a pool keeps growing\n", i, pooled[i], poolTop, half; failed = 1 }
    }
    wantCoins = coins["before"] + runCoins
    wantPremium = premium["before"] + runPremium - 5 * bought
    if (coins["after"] != wantCoins) { printf "soak: the purse holds %d coins, not the %d before plus the %d the runs credited\n", coins["after"], coins["before"], runCoins; failed = 1 }
    if (premium["after"] != wantPremium) { printf "soak: the purse holds %d premium coins, not the %d before plus the %d credited less %d second chances\n", premium["after"], premium["before"], runPremium, bought; failed = 1 }
    if (failed) exit 1
    printf "soak: %d runs; live objects %d after the first run, %d at the end (at most %d); pools of %d copies at the first start, %d at the last; purse %d coins and %d premium coins, as credited\n", n, live[1], live[n], liveTop, pooled[1], pooled[n], coins["after"], premium["after"]
  }' "$report"
