# SPDX-License-Identifier: GPL-3.0-or-later
# The screenshots under docs/screenshots are those kwintel-sim draws today, and
# the metainfo and the README show each of them and no other. Run by CTest
# with -DSIM= -DCAPTURES= (FILE|ARGUMENTS..., separated by commas) -DSOURCES=
# -DDOSSIER=.
file(REMOVE_RECURSE ${DOSSIER})
file(MAKE_DIRECTORY ${DOSSIER})
set(metainfo_fichier ${SOURCES}/app/data/org.example.Kwintel.metainfo.xml.in)
file(READ ${metainfo_fichier} metainfo)
file(READ ${SOURCES}/README.md readme)

string(REPLACE "," ";" captures "${CAPTURES}")
set(fichiers "")
foreach(capture IN LISTS captures)
  string(REPLACE "|" ";" champs "${capture}")
  list(POP_FRONT champs fichier niveau)
  list(APPEND fichiers ${fichier})
  execute_process(COMMAND ${SIM} render ${niveau} ${DOSSIER}/${fichier} ${champs}
    RESULT_VARIABLE statut ERROR_VARIABLE erreurs)
  if(NOT statut EQUAL 0)
    message(FATAL_ERROR "kwintel-sim render ${niveau} ${champs}: status ${statut}\n${erreurs}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
      ${DOSSIER}/${fichier} ${SOURCES}/docs/screenshots/${fichier}
    RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "docs/screenshots/${fichier} is not what kwintel-sim draws today; "
                        "draw them again with: cmake --build build --target screenshots")
  endif()
  if(NOT readme MATCHES "docs/screenshots/${fichier}")
    message(FATAL_ERROR "README.md does not show docs/screenshots/${fichier}")
  endif()
endforeach()

string(REGEX MATCHALL "<image[^>]*>[^<]+</image>" images "${metainfo}")
set(montrees "")
foreach(image IN LISTS images)
  string(REGEX REPLACE ".*/([^/<]+)</image>" "\\1" nom "${image}")
  list(APPEND montrees ${nom})
endforeach()
if(NOT montrees STREQUAL fichiers)
  message(FATAL_ERROR "the metainfo shows [${montrees}], the screenshots are [${fichiers}]")
endif()
