# What the fuzz targets of the player's files (the savefile, the bones files and the
# score file) need beyond the others: the test data set, over which they start the
# whole game once.
foreach(name savefile_reader bones_reader score_reader)
  target_compile_definitions(${name}_fuzz PRIVATE FUZZ_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
endforeach()
