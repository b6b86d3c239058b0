# libFuzzer targets over the readers of what a player's folders hold: the savefile, the
# bones files and the score file. They need the whole game, so the game's layers are
# built here once more with clang and the fuzzer's instrumentation. Their strings stay
# in UTF-8 (clang has no CP932 execution character set), except the Japanese text
# tables, whose fixed-size fields only take CP932: that one file is compiled by g++.
#   build/fuzz/fuzz/savefile_reader_fuzz NEW_DIR fuzz/corpus/savefile_reader
set(FUZZ_GAME_DIRS core data world player monsters objects magic records game frontend/headless)
set(FUZZ_GAME_SOURCES)
foreach(dir ${FUZZ_GAME_DIRS})
  file(GLOB dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND FUZZ_GAME_SOURCES ${dir_sources})
endforeach()
list(REMOVE_ITEM FUZZ_GAME_SOURCES ${CMAKE_SOURCE_DIR}/core/japanese_tables.cpp)

find_program(FUZZ_TABLE_COMPILER g++ REQUIRED)
set(FUZZ_TABLES_OBJECT ${CMAKE_CURRENT_BINARY_DIR}/japanese_tables_cp932.o)
add_custom_command(
  OUTPUT ${FUZZ_TABLES_OBJECT}
  COMMAND ${FUZZ_TABLE_COMPILER} -std=c++17 -O1 -finput-charset=UTF-8 -fexec-charset=CP932
          -I${CMAKE_SOURCE_DIR} -c ${CMAKE_SOURCE_DIR}/core/japanese_tables.cpp -o ${FUZZ_TABLES_OBJECT}
  DEPENDS ${CMAKE_SOURCE_DIR}/core/japanese_tables.cpp ${CMAKE_SOURCE_DIR}/core/japanese_text.h
  COMMENT "Compiling the Japanese text tables in CP932 for the fuzz targets")
set_source_files_properties(${FUZZ_TABLES_OBJECT} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)

add_library(fuzzed_game STATIC ${FUZZ_GAME_SOURCES} ${FUZZ_TABLES_OBJECT})
target_include_directories(fuzzed_game PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(fuzzed_game PRIVATE -fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
target_compile_definitions(fuzzed_game PUBLIC FUZZ_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
drop_exec_charset(fuzzed_game)

foreach(target savefile_reader_fuzz bones_reader_fuzz score_reader_fuzz)
  add_executable(${target} ${target}.cpp)
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address -fno-omit-frame-pointer)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address)
  target_link_libraries(${target} PRIVATE fuzzed_game)
  drop_exec_charset(${target})
endforeach()
