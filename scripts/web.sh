#!/usr/bin/env bash
# The game in a web browser: installs what the web build needs (Debian's Emscripten; Chromium and
# playwright-core for --test), builds the libraries for WebAssembly from their Debian sources into
# build/web-deps (once), builds the page into build/web/ and serves it on localhost.
#   bash scripts/web.sh              build, then serve and print the address (Ctrl+C stops)
#   bash scripts/web.sh --no-serve   build and stop
#   bash scripts/web.sh --test       build, then run the browser test (exits non-zero on a failure)
#   bash scripts/web.sh --figures    build, then measure the page in headless Chromium
#   --port N (default 8080), --host ADDRESS (default 127.0.0.1; 0.0.0.0 for a phone on the network)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode=serve
port=8080
host=127.0.0.1
while [ $# -gt 0 ]; do
  case "$1" in
    --no-serve) mode=build ;;
    --test) mode=test ;;
    --figures) mode=figures ;;
    --port) port="$2"; shift ;;
    --host) host="$2"; shift ;;
    *) echo "web.sh: unknown option $1 (--no-serve, --test, --port N, --host ADDRESS)" >&2; exit 2 ;;
  esac
  shift
done

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
missing=()
need() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed" || missing+=("$1"); }
# The desktop's libraries (their versions pin the sources), their headers, and the tools.
for p in emscripten dpkg-dev fonts-dejavu-core zlib1g-dev libpng-dev libfreetype-dev libbox2d-dev \
         libpugixml-dev libssl-dev libsdl2-dev libsdl2-ttf-dev nlohmann-json3-dev libglm-dev libfmt-dev \
         libspdlog-dev libcli11-dev cmake ninja-build; do
  need "$p"
done
browser=false
case "$mode" in test | figures) browser=true ;; esac
$browser && need chromium
# node and npm may come from elsewhere than Debian's packages: any will do.
command -v node >/dev/null || missing+=(nodejs)
$browser && ! command -v npm >/dev/null && missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "web: installing ${missing[*]}"
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq "${missing[@]}" >/dev/null
fi

export WEB_DEPS="$root/build/web-deps"
# Emscripten's optimiser runs on Debian's node modules.
export NODE_PATH=/usr/share/nodejs
bash "$root/scripts/web/sources.sh"
bash "$root/scripts/web/deps.sh"
bash "$root/scripts/web/build.sh"
echo "web: the page is in build/web/"

case "$mode" in
  build) ;;
  serve) exec node "$root/scripts/web/serve.mjs" "$root/build/web" "$port" "$host" ;;
  test | figures)
    test_dir="$root/build/web-test"
    version=1.66.1
    if [ ! -f "$test_dir/node_modules/playwright-core/package.json" ] ||
       ! grep -q "\"version\": \"$version\"" "$test_dir/node_modules/playwright-core/package.json"; then
      mkdir -p "$test_dir"
      (cd "$test_dir" && npm install --no-save --no-audit --no-fund --silent "playwright-core@$version")
    fi
    export PLAYWRIGHT_MODULES="$test_dir/node_modules"
    if [ "$mode" = test ]; then
      node "$root/scripts/web/test/browser_test.mjs" "$root/build/web" "${WEB_SHOTS:-$test_dir/shots}"
    else
      node "$root/scripts/web/test/figures.mjs" "$root/build/web"
    fi
    ;;
esac
