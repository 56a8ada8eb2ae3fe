# A Windows version resource for a program or DLL: the project's version (from
# project(VERSION)) as FileVersion and ProductVersion, with the file's own name and
# description, so that Windows shows them in the file's Properties.
#   add_version_info(<target> <file name> <description>)
include_guard(GLOBAL)

set(TRACKIR_PRODUCT_NAME "TrackIR head-tracking plugin")
set(TRACKIR_COPYRIGHT "Copyright (c) 2026 the TrackIR head-tracking plugin authors (MIT License)")

function(add_version_info target file_name description)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(VERSION_INFO_FILE_TYPE VFT_APP)
  else()
    set(VERSION_INFO_FILE_TYPE VFT_DLL)
  endif()
  set(VERSION_INFO_NUMBERS
    "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  set(VERSION_INFO_FILE_NAME "${file_name}")
  get_filename_component(VERSION_INFO_INTERNAL_NAME "${file_name}" NAME_WE)
  set(VERSION_INFO_DESCRIPTION "${description}")
  set(VERSION_INFO_PRODUCT_NAME "${TRACKIR_PRODUCT_NAME}")
  set(VERSION_INFO_COPYRIGHT "${TRACKIR_COPYRIGHT}")
  set(rc_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_version_info.rc")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/resources/version_info.rc.in" "${rc_file}" @ONLY)
  target_sources(${target} PRIVATE "${rc_file}")
endfunction()
