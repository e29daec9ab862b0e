#!/usr/bin/env bash
# Builds the page into build/web/ (app/web/shell.html as index.html, its script, WebAssembly and
# packed content) with Emscripten against the libraries in $WEB_DEPS/prefix. Only what changed is rebuilt.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/scripts/web/versions.sh"
: "${WEB_DEPS:?WEB_DEPS names the cache folder}"
prefix="$WEB_DEPS/prefix"
cmake_dir="$root/build/web-cmake"
out="$root/build/web"

# Compiled and linked with the libraries' exception model, and with tail calls, which the engine's
# coroutines need to hand over from one to the next.
flags="$NIMBORA_WEB_EXCEPTIONS -mtail-call"
configuration="$prefix $flags"
# Configured anew when the libraries' folder or the flags are other than the build was configured with.
if [ ! -f "$cmake_dir/build.ninja" ] || [ "$(cat "$cmake_dir/configuration" 2>/dev/null)" != "$configuration" ]; then
  rm -rf "$cmake_dir"
  mkdir -p "$cmake_dir"
  emcmake cmake -S "$root" -B "$cmake_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="$flags -isystem $root/app/web/compat -Wno-deprecated-experimental-coroutine" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DOPENSSL_ROOT_DIR="$prefix" -DOPENSSL_USE_STATIC_LIBS=TRUE -DZLIB_ROOT="$prefix" \
    -DNIMBORA_BUILD_TESTS=OFF -DNIMBORA_BUILD_BENCH=OFF -DNIMBORA_BUILD_FRONTEND=OFF >"$cmake_dir.log" 2>&1 ||
    { tail -40 "$cmake_dir.log"; exit 1; }
  echo "$configuration" >"$cmake_dir/configuration"
fi
cmake --build "$cmake_dir" --target nimbora_web -j "${WEB_JOBS:-6}"
mkdir -p "$out"
for f in nimbora.js nimbora.wasm nimbora.data; do
  cmp -s "$cmake_dir/$f" "$out/$f" || cp "$cmake_dir/$f" "$out/$f"
done
cmp -s "$root/app/web/shell.html" "$out/index.html" || cp "$root/app/web/shell.html" "$out/index.html"
