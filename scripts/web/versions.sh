# What the web build compiles for WebAssembly: the Debian source package of each installed -dev
# package below, at the installed version, so the browser links the same libraries as the desktop.
# Sourced by the web scripts.
NIMBORA_WEB_LIBRARIES=(zlib1g-dev libpng-dev libfreetype-dev libbox2d-dev libpugixml-dev libssl-dev
                       libsdl2-dev libsdl2-ttf-dev)
# Header-only libraries come from the installed -dev packages' own headers, with a small CMake
# package of our own for each: "package header-folder cmake-package target definitions links".
NIMBORA_WEB_HEADERS=(
  "nlohmann-json3-dev nlohmann nlohmann_json nlohmann_json::nlohmann_json - -"
  "libglm-dev glm glm glm::glm - -"
  "libfmt-dev fmt fmt fmt::fmt FMT_HEADER_ONLY=1 -"
  "libspdlog-dev spdlog spdlog spdlog::spdlog SPDLOG_HEADER_ONLY;SPDLOG_FMT_EXTERNAL fmt::fmt"
  "libcli11-dev CLI CLI11 CLI11::CLI11 - -"
)

# The exception model of every C++ part of the page, the game's and the libraries': WebAssembly's
# own exceptions cost nothing until something throws, where the JavaScript-based ones send every
# call that may throw past a destructor or a catch through a JavaScript trampoline.
NIMBORA_WEB_EXCEPTIONS=-fwasm-exceptions

# The source package and version behind an installed binary package: "name version".
web_source_of() {
  dpkg-query -W -f='${source:Package} ${source:Version}\n' "$1"
}
