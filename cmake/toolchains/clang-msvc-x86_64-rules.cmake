# Read after CMake's own rules for clang on Windows: the plugin DLL carries no
# manifest resource (CMake's rules ask lld-link to embed one).
foreach(_rule CMAKE_C_CREATE_SHARED_LIBRARY CMAKE_CXX_CREATE_SHARED_LIBRARY
              CMAKE_C_CREATE_SHARED_MODULE CMAKE_CXX_CREATE_SHARED_MODULE)
  string(REPLACE "-Xlinker /MANIFEST:EMBED" "-Xlinker /MANIFEST:NO" ${_rule} "${${_rule}}")
endforeach()
