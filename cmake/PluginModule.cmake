# The plugin's own code, compiled once: the plugin object and the exports as objects,
# with the tracker client's and the pose's libraries (tracker_client/, pose/). The module,
# and any program that links the plugin directly, is made from them.
add_library(trackir_plugin_code OBJECT
  plugin/plugin_exports.cpp
  plugin/trackir_plugin.cpp
  plugin/build_handshake_record.cpp
)
target_include_directories(trackir_plugin_code PUBLIC "${PROJECT_SOURCE_DIR}")
target_link_libraries(trackir_plugin_code
  PUBLIC trackir_tracker_client trackir_pose win32_platform client_build_constants
  PRIVATE project_warnings)

# The module the host loads: it exports the five plugin functions and nothing else.
# The export list (a linker version script, or a .def file on Windows) decides that,
# so the code itself carries no export attributes.
add_library(trackir_plugin MODULE)
target_link_libraries(trackir_plugin PRIVATE trackir_plugin_code)
set_target_properties(trackir_plugin PROPERTIES OUTPUT_NAME "TrackIRPlugin" PREFIX "")
if(WIN32)
  target_sources(trackir_plugin PRIVATE plugin/plugin_exports.def)
  include("${PROJECT_SOURCE_DIR}/cmake/WindowsPluginModule.cmake")
else()
  set(_exports_map "${PROJECT_SOURCE_DIR}/plugin/plugin_exports.map")
  target_link_options(trackir_plugin PRIVATE "LINKER:--version-script=${_exports_map}" "LINKER:--no-undefined")
  set_property(TARGET trackir_plugin APPEND PROPERTY LINK_DEPENDS "${_exports_map}")
endif()
