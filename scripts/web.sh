#!/usr/bin/env bash
# The game in a web browser: installs what the web build needs (Debian's Emscripten; Chromium and
# playwright-core for --test), builds the libraries for WebAssembly from their Debian sources (once,
# into ~/.cache/nimbora/web-deps or $NIMBORA_WEB_DEPS), builds the page into build/web/ and serves it
# on localhost.
#   bash scripts/web.sh              build, then serve and print the address (Ctrl+C stops)
#   bash scripts/web.sh --no-serve   build and stop
#   bash scripts/web.sh --test       build, then run the browser test (exits non-zero on a failure);
#                                    $NIMBORA (else build/debug/nimbora) records the game it replays
#   bash scripts/web.sh --figures    build, then measure the page in headless Chromium
#   --port N (default 8080), --host ADDRESS (default 127.0.0.1; 0.0.0.0 for a phone on the network)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode=serve
port=8080
host=127.0.0.1
while [ $# -gt 0 ]; do
  case "$1" in
    --no-serve) [ "$mode" = serve ] && mode=build ;;
    --test) mode=test ;;
    --figures) mode=figures ;;
    --port) port="$2"; shift ;;
    --host) host="$2"; shift ;;
    *) echo "web.sh: unknown option $1 (--no-serve, --test, --port N, --host ADDRESS)" >&2; exit 2 ;;
  esac
  shift
done

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
lists=("$root/scripts/web/packages.txt")
case "$mode" in test | figures) lists+=("$root/scripts/web/test-packages.txt") ;; esac
missing=()
while read -r pkg; do
  # node and npm may come from elsewhere than Debian's packages: any will do.
  case "$pkg" in
    nodejs) command -v node >/dev/null && continue ;;
    npm) command -v npm >/dev/null && continue ;;
  esac
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < <(cat "${lists[@]}" | grep -v '^\s*#' | sed '/^\s*$/d')
if [ ${#missing[@]} -gt 0 ]; then
  echo "web: installing ${missing[*]}"
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Each step names itself when it fails, so that a failed run says what failed.
step() {
  local what="$1"
  shift
  "$@" || { echo "web: FAILED: $what" >&2; exit 1; }
}

# The libraries built for WebAssembly are the same for every clone of the project: they are kept
# outside it and shared (a clone that finds none builds them there; each is stamped with its
# source version, its recipe and the compiler, so nothing stale is used).
export WEB_DEPS="${NIMBORA_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/nimbora/web-deps}"
mkdir -p "$WEB_DEPS"
# Emscripten's optimiser runs on Debian's node modules.
export NODE_PATH=/usr/share/nodejs
(
  # One build of the libraries at a time: two clones may ask at once.
  flock 9
  step "fetching the libraries' Debian sources (scripts/web/sources.sh)" bash "$root/scripts/web/sources.sh"
  step "building the libraries for WebAssembly (scripts/web/deps.sh)" bash "$root/scripts/web/deps.sh"
) 9>"$WEB_DEPS/.lock"
step "building the page (scripts/web/build.sh)" bash "$root/scripts/web/build.sh"
echo "web: the page is in build/web/"

case "$mode" in
  build) ;;
  serve) exec node "$root/scripts/web/serve.mjs" "$root/build/web" "$port" "$host" ;;
  test | figures)
    test_dir="$root/build/web-test"
    # The newest playwright-core that runs on Debian's node (18).
    version=1.61.1
    if [ ! -f "$test_dir/node_modules/playwright-core/package.json" ] ||
       ! grep -q "\"version\": \"$version\"" "$test_dir/node_modules/playwright-core/package.json"; then
      mkdir -p "$test_dir"
      step "installing playwright-core $version from the npm registry" \
        bash -c 'cd "$1" && npm install --no-save --no-audit --no-fund --silent "playwright-core@$2"' - "$test_dir" "$version"
    fi
    export PLAYWRIGHT_MODULES="$test_dir/node_modules"
    if [ "$mode" = test ]; then
      # The desktop program that records the game the page must replay the same: $NIMBORA, or the
      # debug or release build when there is one.
      if [ -z "${NIMBORA:-}" ]; then
        for candidate in "$root/build/debug/nimbora" "$root/build/release/nimbora"; do
          [ -x "$candidate" ] && export NIMBORA="$candidate" && break
        done
      fi
      node "$root/scripts/web/test/browser_test.mjs" "$root/build/web" "${WEB_SHOTS:-$test_dir/shots}" ||
        { echo "web: FAILED: the browser test (its FAIL lines above say which checks)" >&2; exit 1; }
    else
      node "$root/scripts/web/test/figures.mjs" "$root/build/web"
    fi
    ;;
esac
