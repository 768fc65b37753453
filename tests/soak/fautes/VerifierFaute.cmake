# SPDX-License-Identifier: GPL-3.0-or-later
# The soak against a fault put in on purpose: copies the sources to DOSSIER,
# applies PATCH there (patch -p1), builds the soak alone and runs it with
# ARGUMENTS (separated by |); it must exit with status 1. Run by CTest with
# -DSOURCES= -DPATCH= -DDOSSIER= -DARGUMENTS= and, optionally, -DLANCEUR= (the
# compiler launcher: ccache keeps a second run short).
#
# The copy sits at the same place on every run, so the compiler sees the same
# paths and ccache finds what it compiled before; its build folder is kept.
set(copie ${DOSSIER}/sources)
file(REMOVE_RECURSE ${copie})
file(MAKE_DIRECTORY ${copie})
file(GLOB entrees RELATIVE ${SOURCES} ${SOURCES}/*)
foreach(entree IN LISTS entrees)
  # Build folders and the repository are not sources.
  if(entree MATCHES "^(build.*|\\.git)$" OR entree STREQUAL "${DOSSIER}")
    continue()
  endif()
  file(COPY ${SOURCES}/${entree} DESTINATION ${copie})
endforeach()

find_program(PATCH_PROGRAMME patch REQUIRED)
execute_process(COMMAND ${PATCH_PROGRAMME} -p1 --batch -i ${PATCH}
  WORKING_DIRECTORY ${copie} RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
if(NOT statut EQUAL 0)
  message(FATAL_ERROR "${PATCH} does not apply to the sources:\n${sortie}")
endif()

set(construction ${DOSSIER}/build)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${copie} -B ${construction}
    -DCMAKE_BUILD_TYPE=Release -DKWINTEL_BUILD_TESTS=OFF -DKWINTEL_BUILD_BENCH=OFF
    -DCMAKE_CXX_COMPILER_LAUNCHER=${LANCEUR}
  RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
if(NOT statut EQUAL 0)
  message(FATAL_ERROR "the patched sources do not configure:\n${sortie}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${construction} --target kwintel-soak -j2
  RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
if(NOT statut EQUAL 0)
  message(FATAL_ERROR "the patched soak does not build:\n${sortie}")
endif()

string(REPLACE "|" ";" arguments "${ARGUMENTS}")
execute_process(COMMAND ${construction}/kwintel-soak ${arguments}
  RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs TIMEOUT 600)
set(rapport "kwintel-soak ${arguments} with ${PATCH}: status ${statut}\n${sortie}${erreurs}")
if(NOT statut STREQUAL "1")
  message(FATAL_ERROR "the soak did not catch the fault\n${rapport}")
endif()
message(STATUS "${rapport}")
