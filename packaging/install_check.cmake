# Installs the build in BUILD_DIR into a fresh PREFIX, then checks that the installed program
# finds and accepts its content on its own, that it finds its window module (FRONTEND) and that the
# desktop entry, the icon and the games server's module (SERVER) are in place.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()
set(files bin/nimbora share/nimbora/content/game.json share/applications/nimbora.desktop
          share/icons/hicolor/256x256/apps/nimbora.png)
if(SERVER)
  list(APPEND files ${MODULES_DIR}/libnimbora_games_http.so)
endif()
foreach(file ${files})
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
# Run from elsewhere, so that nothing is found through the working folder.
execute_process(COMMAND "${PREFIX}/bin/nimbora" content check WORKING_DIRECTORY "${PREFIX}"
                RESULT_VARIABLE checked OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "the installed program's content check failed (${checked}):\n${out}\n${err}")
endif()
execute_process(COMMAND "${PREFIX}/bin/nimbora" content validate WORKING_DIRECTORY "${PREFIX}"
                RESULT_VARIABLE validated OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT validated EQUAL 0)
  message(FATAL_ERROR "the installed program's content does not load (${validated}):\n${out}\n${err}")
endif()
# The installed program finds its window module where the install put it: drawing a level part
# offscreen loads it.
if(FRONTEND)
  execute_process(COMMAND "${PREFIX}/bin/nimbora" content render-part "The Great Canyon" stage0_slalom
                          --out "${PREFIX}/part.png"
                  WORKING_DIRECTORY "${PREFIX}" RESULT_VARIABLE drawn OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT drawn EQUAL 0 OR NOT EXISTS "${PREFIX}/part.png")
    message(FATAL_ERROR "the installed program could not use its window module (${drawn}):\n${out}\n${err}")
  endif()
endif()
# The content it checked must be the installed one: spoilt there, the check must fail and say where.
file(WRITE "${PREFIX}/share/nimbora/content/scenes/Start.json" "{")
execute_process(COMMAND "${PREFIX}/bin/nimbora" content validate WORKING_DIRECTORY "${PREFIX}"
                RESULT_VARIABLE spoilt OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(spoilt EQUAL 0 OR NOT "${out}${err}" MATCHES "${PREFIX}/share/nimbora/content/scenes/Start.json")
  message(FATAL_ERROR "the installed program did not read the installed content:\n${out}\n${err}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
