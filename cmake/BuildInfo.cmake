# BUILD-INFO.txt, the release package's record of what this build is: the version, the
# commit, the profile id, and which handshake texts the DLL expects (SHA-256 of each
# text's bytes, without the terminator), so that a user can tell which tracker client a
# downloaded DLL accepts. scripts/package.sh gives the commit; other builds say so.
set(TRACKIR_SOURCE_COMMIT "" CACHE STRING "Commit the sources were exported from (set by scripts/package.sh)")
set(TRACKIR_BUILD_INFO_FILE "${PROJECT_BINARY_DIR}/release/BUILD-INFO.txt")

if(TRACKIR_SOURCE_COMMIT STREQUAL "")
  set(_commit "not recorded (a build of a work tree, not made by scripts/package.sh)")
else()
  set(_commit "${TRACKIR_SOURCE_COMMIT}")
endif()

if(CLIENT_PROFILE_ID STREQUAL CLIENT_OWN_PROFILE_ID)
  set(_profile_origin "the project's own")
else()
  set(_profile_origin "configured for this build")
endif()

set(_own_texts 0)
foreach(n 1 2)
  file(SHA256 "${CLIENT_SIGNATURE_TEXT${n}_FILE}" _text${n}_sha)
  file(SHA256 "${CLIENT_OWN_SIGNATURE_TEXT${n}_FILE}" _own_sha)
  if(_text${n}_sha STREQUAL _own_sha)
    set(_text${n}_origin "the project's own")
    math(EXPR _own_texts "${_own_texts} + 1")
  else()
    set(_text${n}_origin "configured for this build")
  endif()
endforeach()
set(_texts_summary_0
  "configured for this build: the DLL accepts the tracker client that answers with these two texts.")
set(_texts_summary_1
  "one configured for this build, one the project's own: the DLL accepts only a client that answers with both.")
set(_texts_summary_2
  "the project's own. They match only the project's simulated tracker client: the DLL refuses the genuine tracker client.")

file(CONFIGURE OUTPUT "${TRACKIR_BUILD_INFO_FILE}" CONTENT [=[
${TRACKIR_PRODUCT_NAME} ${PROJECT_VERSION}, 64-bit Windows

Version: ${PROJECT_VERSION}
Commit: ${_commit}
Profile id: ${CLIENT_PROFILE_ID} (${_profile_origin})
Handshake texts: ${_texts_summary_${_own_texts}}
Handshake text 1 SHA-256: ${_text1_sha} (${_text1_origin})
Handshake text 2 SHA-256: ${_text2_sha} (${_text2_origin})
]=])
