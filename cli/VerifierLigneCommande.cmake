# SPDX-License-Identifier: GPL-3.0-or-later
# One case of a program's command line, run with no display at all. Run by
# CTest with -DPROGRAMME= -DARGUMENTS= (separated by |) -DSTATUT= -DSORTIE=
# -DERREURS= and, optionally, -DLIGNES=ANY (stderr may hold several lines)
# and -DSORTIE_PLEINE=ON (stdout is /dev/full).
string(REPLACE "|" ";" arguments "${ARGUMENTS}")
set(redirection "")
if(SORTIE_PLEINE)
  set(redirection OUTPUT_FILE /dev/full)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
          ${PROGRAMME} ${arguments}
  RESULT_VARIABLE statut
  OUTPUT_VARIABLE sortie
  ERROR_VARIABLE erreurs
  ${redirection}
  TIMEOUT 60)
set(rapport "${PROGRAMME} ${arguments}\nstatus ${statut}\nstdout:\n${sortie}\nstderr:\n${erreurs}")
if(NOT statut STREQUAL "${STATUT}")
  message(FATAL_ERROR "expected status ${STATUT}\n${rapport}")
endif()

function(verifier flot texte attendu)
  if(attendu STREQUAL "")
    if(NOT texte STREQUAL "")
      message(FATAL_ERROR "expected nothing on ${flot}\n${rapport}")
    endif()
  elseif(attendu MATCHES "^=(.*)")
    if(NOT texte STREQUAL "${CMAKE_MATCH_1}\n")
      message(FATAL_ERROR "expected exactly '${CMAKE_MATCH_1}' on ${flot}\n${rapport}")
    endif()
  else()
    string(FIND "${texte}" "${attendu}" position)
    if(position EQUAL -1)
      message(FATAL_ERROR "expected '${attendu}' on ${flot}\n${rapport}")
    endif()
  endif()
endfunction()
verifier(stdout "${sortie}" "${SORTIE}")
verifier(stderr "${erreurs}" "${ERREURS}")

if(NOT statut EQUAL 0 AND NOT LIGNES STREQUAL "ANY")
  string(STRIP "${erreurs}" message)
  if(message MATCHES "\n")
    message(FATAL_ERROR "expected a single line on stderr\n${rapport}")
  endif()
endif()
