# SPDX-License-Identifier: GPL-3.0-or-later
# A manual page formats with no groff warning at all, and names every option
# the program's --help lists, and those of each command's --help. Run by CTest
# with -DGROFF= -DPAGE= -DPROGRAMME= and, for a program with commands,
# -DCOMMANDES= (separated by commas).
execute_process(
  COMMAND ${GROFF} -man -Tutf8 -ww -z ${PAGE}
  RESULT_VARIABLE statut
  ERROR_VARIABLE avertissements)
if(NOT statut EQUAL 0 OR NOT avertissements STREQUAL "")
  message(FATAL_ERROR "groff on ${PAGE}: status ${statut}\n${avertissements}")
endif()

# The program's --help and, with -DCOMMANDES=a,b, each command's.
string(REPLACE "," ";" commandes "${COMMANDES}")
set(appels "--help")
foreach(commande IN LISTS commandes)
  list(APPEND appels "${commande}|--help")
endforeach()
file(READ ${PAGE} page)
# In roff source a dash of an option is written \-.
string(REPLACE "\\-" "-" page "${page}")
foreach(appel IN LISTS appels)
  string(REPLACE "|" ";" arguments "${appel}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            ${PROGRAMME} ${arguments}
    RESULT_VARIABLE statut
    OUTPUT_VARIABLE aide
    TIMEOUT 60)
  if(NOT statut EQUAL 0)
    message(FATAL_ERROR "${PROGRAMME} ${arguments}: status ${statut}")
  endif()
  string(REGEX MATCHALL "--[a-z][a-z-]*" options "${aide}")
  list(REMOVE_DUPLICATES options)
  if(NOT options AND appel STREQUAL "--help")
    message(FATAL_ERROR "no option found in ${PROGRAMME} ${arguments}:\n${aide}")
  endif()
  foreach(option IN LISTS options)
    string(FIND "${page}" "${option}" position)
    if(position EQUAL -1)
      message(FATAL_ERROR "${PAGE} does not describe ${option}, listed by ${PROGRAMME} ${arguments}")
    endif()
  endforeach()
endforeach()
