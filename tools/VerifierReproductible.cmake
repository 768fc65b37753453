# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates the assets into SORTIE and compares them byte for byte with
# REFERENCE (the committed assets/): same files, same contents.
foreach(var GENERATEUR SORTIE REFERENCE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is required")
  endif()
endforeach()

file(REMOVE_RECURSE "${SORTIE}")
execute_process(COMMAND "${GENERATEUR}" "${SORTIE}" RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "kwintel-artgen failed (${code})")
endif()

file(GLOB produits RELATIVE "${SORTIE}" "${SORTIE}/*")
file(GLOB attendus RELATIVE "${REFERENCE}" "${REFERENCE}/*")
list(SORT produits)
list(SORT attendus)
if(NOT produits STREQUAL attendus)
  message(FATAL_ERROR "file lists differ\n generated: ${produits}\n committed: ${attendus}")
endif()

set(differents "")
foreach(f IN LISTS produits)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${SORTIE}/${f}" "${REFERENCE}/${f}"
                  RESULT_VARIABLE diff)
  if(NOT diff EQUAL 0)
    list(APPEND differents "${f}")
  endif()
endforeach()
if(differents)
  message(FATAL_ERROR "regenerated files differ from assets/: ${differents}")
endif()
list(LENGTH produits n)
message(STATUS "${n} files reproduced byte for byte")
