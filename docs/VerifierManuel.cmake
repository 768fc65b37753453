# A manual page formats with no groff warning at all, and names every option
# the program's --help lists. Run by CTest with -DGROFF= -DPAGE= -DPROGRAMME=.
execute_process(
  COMMAND ${GROFF} -man -Tutf8 -ww -z ${PAGE}
  RESULT_VARIABLE statut
  ERROR_VARIABLE avertissements)
if(NOT statut EQUAL 0 OR NOT avertissements STREQUAL "")
  message(FATAL_ERROR "groff on ${PAGE}: status ${statut}\n${avertissements}")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
          ${PROGRAMME} --help
  RESULT_VARIABLE statut
  OUTPUT_VARIABLE aide
  TIMEOUT 60)
if(NOT statut EQUAL 0)
  message(FATAL_ERROR "${PROGRAMME} --help: status ${statut}")
endif()
file(READ ${PAGE} page)
# In roff source a dash of an option is written \-.
string(REPLACE "\\-" "-" page "${page}")
string(REGEX MATCHALL "--[a-z][a-z-]*" options "${aide}")
list(REMOVE_DUPLICATES options)
if(NOT options)
  message(FATAL_ERROR "no option found in the --help of ${PROGRAMME}:\n${aide}")
endif()
foreach(option IN LISTS options)
  string(FIND "${page}" "${option}" position)
  if(position EQUAL -1)
    message(FATAL_ERROR "${PAGE} does not describe ${option}, listed by --help")
  endif()
endforeach()
