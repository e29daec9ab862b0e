#!/usr/bin/env bash
# Builds the game and plays it: in a window when there is a display, otherwise headless.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target nimbora
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec build/release/nimbora "$@"
fi
exec build/release/nimbora --headless "$@"
