#!/usr/bin/env bash
# Builds the web build's libraries for WebAssembly with Debian's Emscripten, from the Debian
# sources that sources.sh unpacked, into $WEB_DEPS/prefix (headers, static archives and CMake
# package files). Each library is built once per source version and recipe: a second run builds
# nothing. Header-only libraries are copied from the installed -dev packages.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/versions.sh"
: "${WEB_DEPS:?WEB_DEPS names the cache folder}"
src="$WEB_DEPS/src"
prefix="$WEB_DEPS/prefix"
work="$WEB_DEPS/work"
stamps="$prefix/.stamps"
mkdir -p "$prefix/include" "$prefix/lib" "$work" "$stamps"
jobs="${WEB_JOBS:-6}"

# A library is built again when its source version, its recipe (the options below) or the compiler
# changes: each stamp holds all three. Bump this for a change the options do not show.
recipe="1 emcc $(emcc -dumpversion)"

built() { [ "$(cat "$stamps/$1" 2>/dev/null)" = "$(sed -n 2p "$src/$1.version") recipe $recipe ${2:-}" ]; }
stamp() { echo "$(sed -n 2p "$src/$1.version") recipe $recipe ${2:-}" >"$stamps/$1"; }

# Every library is static, optimised and without the parts (tests, programs) a browser cannot run.
cmake_library() {
  local name="$1" dir="$2"
  shift 2
  built "$name" "$*" && return 0
  echo "web: building $name for WebAssembly"
  local start=$SECONDS
  rm -rf "$work/$name"
  emcmake cmake -S "$dir" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log"; return 1; }
  cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log"; return 1; }
  cmake --install "$work/$name" >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log"; return 1; }
  rm -rf "$work/$name"
  stamp "$name" "$*"
  echo "web: $name built in $((SECONDS - start)) s"
}

# OpenSSL's own configure: only libcrypto (the save's AES-256-CBC, PBKDF2 and random bytes), in
# plain C without threads; randomness comes from the browser's crypto through getentropy.
openssl_library() {
  built openssl && return 0
  echo "web: building openssl (libcrypto) for WebAssembly"
  local start=$SECONDS
  rm -rf "$work/openssl"
  cp -a "$src/openssl" "$work/openssl"
  (
    cd "$work/openssl"
    ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine no-tests no-ui-console \
      no-sock no-afalgeng no-async no-secure-memory \
      --prefix="$prefix" --libdir=lib --openssldir=/ssl CC=emcc AR=emar RANLIB=emranlib \
      -DOPENSSL_NO_SECURE_MEMORY -DNO_SYSLOG &&
      make -j "$jobs" build_generated && make -j "$jobs" libcrypto.a &&
      make install_dev
  ) >"$work/openssl.log" 2>&1 || { tail -30 "$work/openssl.log"; return 1; }
  rm -rf "$work/openssl"
  stamp openssl
  echo "web: openssl built in $((SECONDS - start)) s"
}

# zlib's own configure (Debian's source has no Windows resources, which its CMake file wants).
zlib_library() {
  built zlib && return 0
  echo "web: building zlib for WebAssembly"
  local start=$SECONDS
  rm -rf "$work/zlib"
  cp -a "$src/zlib" "$work/zlib"
  (
    cd "$work/zlib"
    CHOST=wasm32 emconfigure ./configure --static --prefix="$prefix" &&
      emmake make -j "$jobs" libz.a && emmake make install
  ) >"$work/zlib.log" 2>&1 || { tail -30 "$work/zlib.log"; return 1; }
  rm -rf "$work/zlib"
  stamp zlib
  echo "web: zlib built in $((SECONDS - start)) s"
}

total=$SECONDS
zlib_library
cmake_library libpng1.6 "$src/libpng1.6" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix"
# Freetype reads compressed fonts through the zlib above (its own copy would clash with it).
cmake_library freetype "$src/freetype" -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# The C++ libraries are built with the page's exception model (C has none): a program cannot mix two.
cmake_library box2d "$src/box2d" -DCMAKE_CXX_FLAGS="$NIMBORA_WEB_EXCEPTIONS" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_library pugixml "$src/pugixml" -DCMAKE_CXX_FLAGS="$NIMBORA_WEB_EXCEPTIONS" -DPUGIXML_BUILD_TESTS=OFF
openssl_library
cmake_library libsdl2 "$src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
cmake_library libsdl2-ttf "$src/libsdl2-ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"

# A header-only library as a CMake package: its headers, its target and the definitions that make
# the compiled parts of fmt and spdlog come from their headers.
header_library() {
  local package="$1" folder="$2" cmake_name="$3" target="$4" defs="$5" links="$6"
  local version
  version=$(dpkg-query -W -f='${Version}' "$package")
  [ "$(cat "$stamps/$folder" 2>/dev/null)" = "$version recipe $recipe" ] && return 0
  rm -rf "$prefix/include/$folder"
  cp -a "/usr/include/$folder" "$prefix/include/$folder"
  local upstream="${version#*:}"
  upstream="${upstream%%[-+~]*}"
  upstream="${upstream%%[!0-9.]*}"
  local dir="$prefix/lib/cmake/$cmake_name"
  mkdir -p "$dir"
  {
    echo "if(NOT TARGET $target)"
    echo "  add_library($target INTERFACE IMPORTED)"
    echo "  set_target_properties($target PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"\${CMAKE_CURRENT_LIST_DIR}/../../../include\")"
    [ "$defs" != "-" ] && echo "  set_target_properties($target PROPERTIES INTERFACE_COMPILE_DEFINITIONS \"$defs\")"
    [ "$links" != "-" ] && echo "  find_package(${links%%::*} CONFIG REQUIRED)" &&
      echo "  set_target_properties($target PROPERTIES INTERFACE_LINK_LIBRARIES $links)"
    echo "endif()"
  } >"$dir/${cmake_name}Config.cmake"
  {
    echo "set(PACKAGE_VERSION $upstream)"
    echo "if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)"
    echo "  set(PACKAGE_VERSION_COMPATIBLE FALSE)"
    echo "else()"
    echo "  set(PACKAGE_VERSION_COMPATIBLE TRUE)"
    echo "endif()"
  } >"$dir/${cmake_name}ConfigVersion.cmake"
  echo "$version recipe $recipe" >"$stamps/$folder"
}
for entry in "${NIMBORA_WEB_HEADERS[@]}"; do
  # shellcheck disable=SC2086
  header_library $entry
done
[ $((SECONDS - total)) -gt 1 ] && echo "web: libraries built in $((SECONDS - total)) s"
exit 0
