# The plugin DLL for Windows. The host calls the plugin object through its virtual
# table as Microsoft's C++ ABI lays it out, so only a compiler with that ABI can build it.
if(NOT (CMAKE_CXX_COMPILER_ID STREQUAL "MSVC" OR CMAKE_CXX_SIMULATE_ID STREQUAL "MSVC"))
  message(FATAL_ERROR
    "The plugin DLL needs a compiler that uses Microsoft's C++ ABI (Visual Studio's cl, "
    "clang-cl, or clang for the target x86_64-pc-windows-msvc: "
    "cmake/toolchains/clang-msvc-x86_64.cmake). ${CMAKE_CXX_COMPILER_ID} "
    "${CMAKE_CXX_COMPILER_VERSION} (${CMAKE_CXX_COMPILER}) uses the GNU C++ ABI, where the "
    "virtual destructor takes two virtual-table slots instead of one, so the host would "
    "reach the deleting destructor where it calls BeginPlugin, and the PluginObject handle "
    "would lie at offset 0 instead of 8. To build the Windows test programs with MinGW, "
    "use the 'windows' preset, which builds the DLL with the right compiler.")
endif()

if(TRACKIR_NO_C_RUNTIME)
  # What a C runtime would otherwise provide; see platform/no_c_runtime/.
  add_library(c_runtime_support OBJECT
    platform/no_c_runtime/c_runtime_support.cpp
    platform/no_c_runtime/heap_allocation.cpp
    platform/no_c_runtime/msvc_bad_alloc.cpp)
  target_include_directories(c_runtime_support PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(c_runtime_support PRIVATE win32_platform project_warnings)
  set_source_files_properties(platform/no_c_runtime/c_runtime_support.cpp
    PROPERTIES COMPILE_OPTIONS "-fno-builtin")
  target_sources(trackir_plugin PRIVATE $<TARGET_OBJECTS:c_runtime_support>)
endif()

include("${PROJECT_SOURCE_DIR}/cmake/VersionInfo.cmake")
add_version_info(trackir_plugin "TrackIRPlugin.dll" "TrackIR head-tracking plugin")
