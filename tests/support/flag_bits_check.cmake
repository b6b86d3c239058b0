# Writes the flag-bit header from the flag-name table and compares it with the one in
# the tree: a table row added, moved or renamed must be followed by the header.
execute_process(COMMAND ${WRITER} ${WRITTEN} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "make_flag_bits failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${HEADER} ${WRITTEN} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${HEADER} is not the header the flag-name table gives (${WRITTEN}): "
                      "run scripts/make-flag-bits.sh")
endif()
