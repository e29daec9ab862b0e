#!/usr/bin/env bash
# Builds and runs the whole suite twice: a normal debug build, then under ASan and UBSan; then
# builds the web version and runs its browser test in headless Chromium.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
jobs=$(nproc)
for preset in debug asan; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
echo "== web =="
# The page replays a game that the debug build above records.
if ! NIMBORA="$PWD/build/debug/nimbora" WEB_JOBS="$jobs" bash scripts/web.sh --no-serve --test; then
  echo "test.sh: the web version failed: the line starting 'web: FAILED' above says in which step" >&2
  exit 1
fi
