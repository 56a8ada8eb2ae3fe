# The client handshake texts and the program profile identifier are chosen when
# the build is configured. Each text file's bytes are taken exactly as stored.
# The project's own values (they match the simulated client only) are the defaults.
set(CLIENT_OWN_PROFILE_ID "20217")
set(CLIENT_OWN_SIGNATURE_TEXT1_FILE "${PROJECT_SOURCE_DIR}/config/signature_text1.txt")
set(CLIENT_OWN_SIGNATURE_TEXT2_FILE "${PROJECT_SOURCE_DIR}/config/signature_text2.txt")
set(CLIENT_PROFILE_ID "${CLIENT_OWN_PROFILE_ID}" CACHE STRING
    "Program profile identifier registered with the tracker client (0 to 65535)")
set(CLIENT_SIGNATURE_TEXT1_FILE "${CLIENT_OWN_SIGNATURE_TEXT1_FILE}" CACHE FILEPATH
    "File whose exact bytes are the expected first signature text")
set(CLIENT_SIGNATURE_TEXT2_FILE "${CLIENT_OWN_SIGNATURE_TEXT2_FILE}" CACHE FILEPATH
    "File whose exact bytes are the expected second signature text")

if(NOT CLIENT_PROFILE_ID MATCHES "^[0-9]+$")
  message(FATAL_ERROR
    "CLIENT_PROFILE_ID must be a decimal number from 0 to 65535; it is '${CLIENT_PROFILE_ID}'.")
endif()
string(LENGTH "${CLIENT_PROFILE_ID}" _profile_digits)
if(_profile_digits GREATER 5 OR CLIENT_PROFILE_ID GREATER 65535)
  message(FATAL_ERROR
    "CLIENT_PROFILE_ID must fit an unsigned 16-bit number (0 to 65535); it is ${CLIENT_PROFILE_ID}.")
endif()
math(EXPR _profile_id_value "${CLIENT_PROFILE_ID}")

# Reads a signature text file into a list of C byte literals ending with the terminator.
function(read_signature_text out_var file label)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${label}: the file '${file}' does not exist.")
  endif()
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR byte_count "${hex_length} / 2")
  if(byte_count EQUAL 0)
    message(FATAL_ERROR
      "${label}: '${file}' is empty. The plugin zeroes the handshake record before the "
      "client fills it, so an empty expected text would accept any library that writes "
      "nothing into that field. Give the file the text's bytes (at least one).")
  endif()
  if(byte_count GREATER 199)
    message(FATAL_ERROR
      "${label}: '${file}' holds ${byte_count} bytes, but the text must fit its 200-byte "
      "signature field together with its terminator, so it may hold at most 199 bytes.")
  endif()
  set(bytes "")
  set(position 0)
  string(REGEX MATCHALL ".." pairs "${hex}")
  foreach(pair IN LISTS pairs)
    if(pair STREQUAL "00")
      message(FATAL_ERROR
        "${label}: '${file}' holds a NUL byte at offset ${position}; a signature text "
        "ends at its first NUL, so the text cannot contain one.")
    endif()
    string(APPEND bytes "0x${pair}, ")
    math(EXPR position "${position} + 1")
  endforeach()
  set(${out_var} "${bytes}0x00" PARENT_SCOPE)
endfunction()

read_signature_text(_text1_bytes "${CLIENT_SIGNATURE_TEXT1_FILE}" "CLIENT_SIGNATURE_TEXT1_FILE")
read_signature_text(_text2_bytes "${CLIENT_SIGNATURE_TEXT2_FILE}" "CLIENT_SIGNATURE_TEXT2_FILE")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${CLIENT_SIGNATURE_TEXT1_FILE}" "${CLIENT_SIGNATURE_TEXT2_FILE}")

# Where the handshake's values came from, as the handshake record says it: the project's
# own when the profile id and both texts are the defaults, else configured for this build.
set(CLIENT_HANDSHAKE_OWN_FIELDS 0)
if(CLIENT_PROFILE_ID STREQUAL CLIENT_OWN_PROFILE_ID)
  set(CLIENT_PROFILE_ID_OWN TRUE)
  math(EXPR CLIENT_HANDSHAKE_OWN_FIELDS "${CLIENT_HANDSHAKE_OWN_FIELDS} + 1")
else()
  set(CLIENT_PROFILE_ID_OWN FALSE)
endif()
foreach(n 1 2)
  file(SHA256 "${CLIENT_SIGNATURE_TEXT${n}_FILE}" CLIENT_SIGNATURE_TEXT${n}_SHA256)
  file(SHA256 "${CLIENT_OWN_SIGNATURE_TEXT${n}_FILE}" _own_sha)
  if(CLIENT_SIGNATURE_TEXT${n}_SHA256 STREQUAL _own_sha)
    set(CLIENT_SIGNATURE_TEXT${n}_OWN TRUE)
    math(EXPR CLIENT_HANDSHAKE_OWN_FIELDS "${CLIENT_HANDSHAKE_OWN_FIELDS} + 1")
  else()
    set(CLIENT_SIGNATURE_TEXT${n}_OWN FALSE)
  endif()
endforeach()
if(CLIENT_HANDSHAKE_OWN_FIELDS EQUAL 3)
  set(CLIENT_HANDSHAKE_ORIGIN own)
  set(_origin_value 1)  # HANDSHAKE_ORIGIN_OWN
else()
  set(CLIENT_HANDSHAKE_ORIGIN configured)
  set(_origin_value 2)  # HANDSHAKE_ORIGIN_CONFIGURED
endif()

set(CLIENT_BUILD_CONSTANTS_DIR "${PROJECT_BINARY_DIR}/generated")
file(CONFIGURE OUTPUT "${CLIENT_BUILD_CONSTANTS_DIR}/client_build_constants.h" CONTENT [=[
/* Generated when the build is configured; edit the cache variables, not this file. */
#ifndef CLIENT_BUILD_CONSTANTS_H
#define CLIENT_BUILD_CONSTANTS_H

#define CLIENT_PROFILE_ID_VALUE ${_profile_id_value}u
#define CLIENT_SIGNATURE_TEXT1_BYTES ${_text1_bytes}
#define CLIENT_SIGNATURE_TEXT2_BYTES ${_text2_bytes}
#define CLIENT_HANDSHAKE_ORIGIN_VALUE ${_origin_value}

#endif
]=])

add_library(client_build_constants INTERFACE)
target_include_directories(client_build_constants INTERFACE "${CLIENT_BUILD_CONSTANTS_DIR}")
