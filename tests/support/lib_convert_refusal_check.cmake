# Converts the bad fixture: the converter must refuse it with exit status 1 (so the
# build stops) and name the file, line and column of the character with no CP932 form.
execute_process(COMMAND ${CONVERTER} ${SOURCE} ${TARGET}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL "1")
  message(FATAL_ERROR "lib_convert gave exit status '${rc}' for a character with no CP932 form, not 1")
endif()
if(NOT "${out}${err}" MATCHES "broken\\.txt:2:8: character with no CP932 form")
  message(FATAL_ERROR "lib_convert did not name the bad character's place: ${out}${err}")
endif()
