# The units of the Windows front end that call no Win32: the settings file, the command
# line, the bitmap reader, the sound table, keys, menu rules, text layout and colours.
# The Windows program is built from them; on Linux they join the front-end tests.
set(WIN_PORTABLE_SOURCES
  ${CMAKE_SOURCE_DIR}/frontend/win/win_ini_document.cpp
  ${CMAKE_SOURCE_DIR}/frontend/win/win_settings.cpp
  ${CMAKE_SOURCE_DIR}/frontend/win/win_command_line.cpp
  ${CMAKE_SOURCE_DIR}/frontend/win/win_bitmap_file.cpp
  ${CMAKE_SOURCE_DIR}/frontend/win/win_sound_table.cpp
  ${CMAKE_SOURCE_DIR}/frontend/win/win_keys.cpp
  ${CMAKE_SOURCE_DIR}/frontend/win/win_menu_rules.cpp
  ${CMAKE_SOURCE_DIR}/frontend/win/win_text_layout.cpp
  ${CMAKE_SOURCE_DIR}/frontend/win/win_colours.cpp)
