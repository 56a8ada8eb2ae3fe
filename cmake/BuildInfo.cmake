# BUILD-INFO.txt, the release package's record of what this build is: the version, the
# commit, the profile id, which handshake texts the DLL expects (SHA-256 of each text's
# bytes, without the terminator), so that a user can tell which tracker client a
# downloaded DLL accepts, and the handshake record in the DLL that holds them.
# scripts/package.sh gives the commit; other builds say so.
set(TRACKIR_SOURCE_COMMIT "" CACHE STRING "Commit the sources were exported from (set by scripts/package.sh)")
set(TRACKIR_BUILD_INFO_FILE "${PROJECT_BINARY_DIR}/release/BUILD-INFO.txt")

if(TRACKIR_SOURCE_COMMIT STREQUAL "")
  set(_commit "not recorded (a build of a work tree, not made by scripts/package.sh)")
else()
  set(_commit "${TRACKIR_SOURCE_COMMIT}")
endif()

# Each value's origin, as cmake/BuildConstants.cmake found it.
include("${CMAKE_CURRENT_LIST_DIR}/HandshakeOriginWords.cmake")
handshake_origin_words(_profile_origin ${CLIENT_PROFILE_ID_OWN})
set(_own_texts 0)
foreach(n 1 2)
  set(_text${n}_sha "${CLIENT_SIGNATURE_TEXT${n}_SHA256}")
  handshake_origin_words(_text${n}_origin ${CLIENT_SIGNATURE_TEXT${n}_OWN})
  if(CLIENT_SIGNATURE_TEXT${n}_OWN)
    math(EXPR _own_texts "${_own_texts} + 1")
  endif()
endforeach()
if(CLIENT_HANDSHAKE_ORIGIN STREQUAL "own")
  handshake_origin_words(_record_origin TRUE)
else()
  handshake_origin_words(_record_origin FALSE)
endif()
set(_texts_summary_0
  "configured for this build: the DLL accepts the tracker client that answers with these two texts.")
set(_texts_summary_1
  "one configured for this build, one the project's own: the DLL accepts only a client that answers with both.")
set(_texts_summary_2
  "the project's own. They match only the project's simulated tracker client: the DLL refuses the genuine tracker client until trackir-probe adopt makes it accept the installed one.")

file(CONFIGURE OUTPUT "${TRACKIR_BUILD_INFO_FILE}" CONTENT [=[
${TRACKIR_PRODUCT_NAME} ${PROJECT_VERSION}, 64-bit Windows

Version: ${PROJECT_VERSION}
Commit: ${_commit}
Profile id: ${CLIENT_PROFILE_ID} (${_profile_origin})
Handshake texts: ${_texts_summary_${_own_texts}}
Handshake text 1 SHA-256: ${_text1_sha} (${_text1_origin})
Handshake text 2 SHA-256: ${_text2_sha} (${_text2_origin})
Handshake record: TrackIRPlugin.dll holds the profile id and both texts in one record (layout version 1), origin: ${_record_origin}.
  The plugin takes the profile id it registers and the texts it expects from that record alone.
  `trackir-probe doctor` shows it; `trackir-probe adopt` writes the DLL anew with the texts of
  the tracker client installed on your machine in it (origin: adopted), and keeps the previous
  DLL as TrackIRPlugin.dll.previous.
Self-test client: selftest\NPClient64.dll is the project's simulated tracker client, which `trackir-probe selftest` and `trackir-probe replay` check the DLL with.
  It is no tracker client: never install it, and never point the registry at its folder.
]=])
