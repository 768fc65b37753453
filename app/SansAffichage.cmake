# Started with no display at all, the game says so in one line on stderr and
# exits with status 1 instead of aborting. Run by CTest with -DPROGRAMME=<kwintel>.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
          ${PROGRAMME}
  RESULT_VARIABLE statut
  OUTPUT_VARIABLE sortie
  ERROR_VARIABLE erreurs
  TIMEOUT 60)
if(NOT statut EQUAL 1)
  message(FATAL_ERROR "exit status ${statut}, expected 1; stderr:\n${erreurs}")
endif()
string(STRIP "${erreurs}" message)
if(message STREQUAL "" OR message MATCHES "\n" OR NOT message MATCHES "display")
  message(FATAL_ERROR "expected one line about the display on stderr, got:\n${erreurs}")
endif()
