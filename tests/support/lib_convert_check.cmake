# Converts the good fixture and checks the bytes: "テスト表示" in CP932, where the
# second byte of "表" is 0x5C and must stay so (not a yen sign or anything else).
execute_process(COMMAND ${CONVERTER} ${SOURCE} ${TARGET} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lib_convert failed: ${rc}")
endif()
file(READ ${TARGET}/file/sample.txt bytes HEX)
if(NOT bytes STREQUAL "8365835883670a955c8ea60a")
  message(FATAL_ERROR "unexpected bytes: ${bytes}")
endif()
