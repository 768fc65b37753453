# SPDX-License-Identifier: GPL-3.0-or-later
# Started with no display it can reach (none set, one that does not answer, an
# unknown platform), the game says so in one line on stderr and exits with
# status 1 instead of aborting. Run by CTest with -DPROGRAMME=<kwintel>.
set(tmp ${CMAKE_CURRENT_BINARY_DIR}/sans-affichage)
file(MAKE_DIRECTORY ${tmp})
# Each case: the variables set on top of an environment without any display.
set(cas_aucun "")
set(cas_x_muet "DISPLAY=:97")
set(cas_wayland_muet "WAYLAND_DISPLAY=kwintel-absent;XDG_RUNTIME_DIR=${tmp}")
set(cas_plateforme_inconnue "QT_QPA_PLATFORM=kwintel-absente")
foreach(cas aucun x_muet wayland_muet plateforme_inconnue)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            XDG_CONFIG_HOME=${tmp} XDG_STATE_HOME=${tmp} ${cas_${cas}} ${PROGRAMME}
    RESULT_VARIABLE statut
    OUTPUT_VARIABLE sortie
    ERROR_VARIABLE erreurs
    TIMEOUT 60)
  if(NOT statut EQUAL 1)
    message(FATAL_ERROR "${cas}: exit status ${statut}, expected 1; stderr:\n${erreurs}")
  endif()
  string(STRIP "${erreurs}" message)
  if(message STREQUAL "" OR message MATCHES "\n" OR NOT message MATCHES "display")
    message(FATAL_ERROR "${cas}: expected one line about the display on stderr, got:\n${erreurs}")
  endif()
endforeach()
