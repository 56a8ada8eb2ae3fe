# The release plugin DLL: clang for Microsoft's C++ ABI (x86_64-pc-windows-msvc), linked
# by lld-link, with no C runtime. mingw-w64 supplies the Windows headers and the import
# libraries; the few runtime pieces the compiler expects come from platform/no_c_runtime/.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_CXX_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_AR llvm-ar)
set(CMAKE_RANLIB llvm-ranlib)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-paths.cmake")

# Given as flags, not include directories: CMake would fold repeated -isystem options.
list(TRANSFORM MINGW_W64_SYSTEM_INCLUDE_DIRS PREPEND "-isystem " OUTPUT_VARIABLE _system_headers)
list(JOIN _system_headers " " _system_headers)
# CodeView debug information for the PDB, with the compilation folder recorded as "."
# rather than the build folder's absolute path.
set(_debug_info "-g -ffile-compilation-dir=.")
set(CMAKE_C_FLAGS_INIT "${_system_headers} ${_debug_info}")
set(CMAKE_CXX_FLAGS_INIT
  "${_system_headers} ${_debug_info} -fno-ms-compatibility -fno-rtti -fno-exceptions -fno-sized-deallocation")
# CMake preprocesses .rc files with the C compiler for the host, which knows no Windows
# headers.
set(CMAKE_RC_FLAGS_INIT "-I ${MINGW_W64_ROOT}/include")

# No C runtime and no default libraries: the DLL has no entry point of its own, and a
# program names its own entry point.
set(_no_runtime_link "-fuse-ld=lld -nostdlib -Wl,/nodefaultlib")
# Reproducible output with a PDB: /Brepro puts a hash of the output where the COFF
# timestamp would be; the DLL names its PDB without a folder (%_PDB%) and the PDB
# records no build folder for sources (/pdbsourcepath). /DEBUG turns unreferenced-code
# removal and identical-code folding off, so both come back (one flag each: a comma
# would split the argument).
string(APPEND _no_runtime_link
  " -Wl,/debug -Wl,/opt:ref -Wl,/opt:icf -Wl,/Brepro -Wl,/pdbaltpath:%_PDB% -Wl,/pdbsourcepath:.")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${_no_runtime_link} -Wl,/noentry")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${_no_runtime_link} -Wl,/noentry")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${_no_runtime_link}")
set(CMAKE_USER_MAKE_RULES_OVERRIDE "${CMAKE_CURRENT_LIST_DIR}/clang-msvc-x86_64-rules.cmake")
# No runtime library selection either (CMake would ask for the DLL C runtime).
set(CMAKE_MSVC_RUNTIME_LIBRARY "")
set(CMAKE_C_STANDARD_LIBRARIES "" CACHE STRING "No default libraries")
set(CMAKE_CXX_STANDARD_LIBRARIES "" CACHE STRING "No default libraries")

# The import libraries by full path: lld-link looks for kernel32.lib, mingw-w64 names it
# libkernel32.a.
set(WIN32_IMPORT_LIBRARIES
  "${MINGW_W64_ROOT}/lib/libkernel32.a" "${MINGW_W64_ROOT}/lib/libadvapi32.a")
set(TRACKIR_NO_C_RUNTIME ON)
