# Where Debian's mingw-w64 packages keep the Windows headers, the C++ library headers
# and the import libraries. Shared by the toolchains and the ABI check.
if(NOT DEFINED MINGW_W64_ROOT)
  set(MINGW_W64_ROOT "/usr/x86_64-w64-mingw32")
endif()
file(GLOB _mingw_cxx_headers LIST_DIRECTORIES true "/usr/lib/gcc/x86_64-w64-mingw32/*-posix/include/c++")
if(NOT _mingw_cxx_headers)
  message(FATAL_ERROR "mingw-w64's C++ headers are missing: run scripts/install-deps.sh")
endif()
list(SORT _mingw_cxx_headers COMPARE NATURAL ORDER DESCENDING)
list(GET _mingw_cxx_headers 0 _mingw_cxx_headers)
set(MINGW_W64_SYSTEM_INCLUDE_DIRS
  "${MINGW_W64_ROOT}/include"
  "${_mingw_cxx_headers}"
  "${_mingw_cxx_headers}/x86_64-w64-mingw32")
