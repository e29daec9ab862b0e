# The browser's program: the same engine, game and content as the window's, compiled with
# Emscripten against the libraries scripts/web/deps.sh built. It draws and hears through the
# window's SDL parts (app/sdl/), which SDL runs on a page's canvas and Web Audio.

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)

# The window's SDL parts (app/sdl/), shared as they are.
nimbora_sdl_library(SDL2_ttf::SDL2_ttf-static)
add_executable(nimbora_web ${NIMBORA_WEB_PROGRAM_SOURCES})
# The page itself is app/web/shell.html, which scripts/web/build.sh puts beside the script (the
# packaged Emscripten fails to minify a page it writes itself).
set_target_properties(nimbora_web PROPERTIES OUTPUT_NAME nimbora SUFFIX .js)
target_compile_options(nimbora_web PRIVATE ${NIMBORA_WARNINGS})
target_link_libraries(nimbora_web PRIVATE nimbora_sdl nimbora_web_parts)
target_precompile_headers(nimbora_web REUSE_FROM nimbora_engine)
# EM_ASM's JavaScript names its arguments $0, $1...
set_property(TARGET nimbora_web APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/app/web/sdl_audio_deps.js)
set_source_files_properties(app/web/web_page.cpp PROPERTIES COMPILE_OPTIONS -Wno-dollar-in-identifier-extension)


# Content and fonts are packed once into nimbora.data, which the page loads before the game starts.
set(NIMBORA_WEB_FONTS /usr/share/fonts/truetype/dejavu)
# scripts/web/build.sh gives the exception model and tail calls to every compile and link.
target_link_options(
  nimbora_web PRIVATE -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js "-sEXPORTED_FUNCTIONS=['_main','_nimbora_probe','_nimbora_place']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall']"
  "SHELL:--js-library ${CMAKE_CURRENT_SOURCE_DIR}/app/web/sdl_audio_deps.js"
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/content@/content" "SHELL:--exclude-file *.md"
  "SHELL:--preload-file ${NIMBORA_WEB_FONTS}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${NIMBORA_WEB_FONTS}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
