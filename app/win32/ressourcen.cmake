# Zaubertafel.exe's resources: the icon, made at build time from the game's
# own picture, the version information and the manifest.
enable_language(RC)
find_program(ZAUBER_CONVERT convert REQUIRED)
set(zauber_ico ${CMAKE_CURRENT_BINARY_DIR}/zaubertafel.ico)
add_custom_command(OUTPUT ${zauber_ico}
  COMMAND ${ZAUBER_CONVERT} ${PROJECT_SOURCE_DIR}/data/zauber.png -strip
          -define icon:auto-resize=256,64,48,32,24,16 ${zauber_ico}
  DEPENDS ${PROJECT_SOURCE_DIR}/data/zauber.png VERBATIM)
configure_file(zaubertafel_version.h.in zaubertafel_version.h @ONLY)
configure_file(zaubertafel.manifest.in zaubertafel.manifest @ONLY)
target_sources(zaubertafel_win PRIVATE zaubertafel.rc ${zauber_ico})
set_source_files_properties(zaubertafel.rc PROPERTIES OBJECT_DEPENDS
  "${zauber_ico};${CMAKE_CURRENT_BINARY_DIR}/zaubertafel.manifest;${CMAKE_CURRENT_BINARY_DIR}/zaubertafel_version.h")
target_include_directories(zaubertafel_win PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
