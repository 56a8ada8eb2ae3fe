# The outer Windows build, configured with cmake/toolchains/mingw-w64-x86_64.cmake: the
# simulated tracker client as a real NPClient64.dll, the Windows test programs and tools,
# and the release plugin DLL, which comes from an inner build of this same source tree
# with the Microsoft-ABI toolchain (MinGW's g++ has the GNU C++ ABI, which the host
# cannot call).
if(NOT WIN32)
  message(FATAL_ERROR
    "TRACKIR_WINDOWS_SUPERBUILD builds Windows programs: configure it with the 'windows' "
    "preset (cmake/toolchains/mingw-w64-x86_64.cmake).")
endif()

include(ExternalProject)
include("${PROJECT_SOURCE_DIR}/cmake/VersionInfo.cmake")
include("${PROJECT_SOURCE_DIR}/cmake/BuildInfo.cmake")

set(TRACKIR_PLUGIN_TOOLCHAIN "${PROJECT_SOURCE_DIR}/cmake/toolchains/clang-msvc-x86_64.cmake"
    CACHE FILEPATH "Toolchain of the inner build that makes the plugin DLL")
set(TRACKIR_PLUGIN_BINARY_DIR "${PROJECT_BINARY_DIR}/plugin")
set(TRACKIR_PLUGIN_DLL "${TRACKIR_PLUGIN_BINARY_DIR}/TrackIRPlugin.dll")

# The build constants go to the inner build unchanged, so the DLL and the simulated
# client agree on them.
ExternalProject_Add(release_plugin
  SOURCE_DIR "${PROJECT_SOURCE_DIR}"
  BINARY_DIR "${TRACKIR_PLUGIN_BINARY_DIR}"
  CMAKE_ARGS
    "-DCMAKE_TOOLCHAIN_FILE=${TRACKIR_PLUGIN_TOOLCHAIN}"
    -DCMAKE_BUILD_TYPE=Release
    -DTRACKIR_BUILD_TESTS=OFF
    "-DCLIENT_PROFILE_ID=${CLIENT_PROFILE_ID}"
    "-DCLIENT_SIGNATURE_TEXT1_FILE=${CLIENT_SIGNATURE_TEXT1_FILE}"
    "-DCLIENT_SIGNATURE_TEXT2_FILE=${CLIENT_SIGNATURE_TEXT2_FILE}"
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS "${TRACKIR_PLUGIN_DLL}")

add_subdirectory(tools/recording)
add_subdirectory(sim_client)

# Windows programs run under Wine, in a throwaway prefix under the build folder that the
# first run makes (tests/windows/run_under_wine.sh); ctest and test discovery use it.
set(WINE_PREFIX "${PROJECT_BINARY_DIR}/wine-prefix")
set(WINE_RUN "${PROJECT_SOURCE_DIR}/tests/windows/run_under_wine.sh")
set(CMAKE_CROSSCOMPILING_EMULATOR "${WINE_RUN};${WINE_PREFIX}")

# A path as Windows programs under Wine name it (drive Z: is the Unix root).
function(wine_path out path)
  string(REPLACE "/" "\\" path "${path}")
  set(${out} "Z:${path}" PARENT_SCOPE)
endfunction()

# Windows programs: one folder each.
add_subdirectory(tools/handshake)
add_subdirectory(tools/rules_model)
add_subdirectory(tools/probe)
if(TRACKIR_BUILD_TESTS)
  enable_testing()
  add_subdirectory(tests/windows)
  add_subdirectory(tests/probe)
endif()
