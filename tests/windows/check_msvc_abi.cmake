# Compiles abi_layout_probe.cpp for TARGET and checks the layouts the compiler dumps
# against what the host, built with Microsoft's C++ ABI, relies on: one destructor slot
# and the operations in their order in the virtual table, and the PluginObject handle at
# offset 8 inside the plugin object. The records' static assertions run for TARGET too.
#   cmake -DTARGET=<triple> -DSOURCE=<probe> -DINCLUDE_DIRS=<dir|dir> -P check_msvc_abi.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/toolchains/mingw-w64-paths.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/output_lines.cmake")

set(expected_slots
  "destructor [scalar deleting]" BeginPlugin EndPlugin HostNoticeA HostNoticeB HostNoticeC
  HostNoticeD EnterActive ExitActive HostQueryA HostNoticeE HostIntegerQuery HostNoticeF
  WantsViewInfo UpdateViewInfo HostQueryB ProvidesInputs UpdateInputs EnableInputs
  DisableInputs ReadControl HostQueryC HostNoticeG)
set(expected_handle_offset 8)

string(REPLACE "|" ";" include_dirs "${INCLUDE_DIRS}")
set(include_flags "")
foreach(dir IN LISTS include_dirs)
  list(APPEND include_flags "-I${dir}")
endforeach()
foreach(dir IN LISTS MINGW_W64_SYSTEM_INCLUDE_DIRS)
  list(APPEND include_flags "-isystem" "${dir}")
endforeach()

output_lines(lines "The probe does not compile for ${TARGET}"
  clang++ "--target=${TARGET}" -std=c++17 -fno-ms-compatibility -fno-rtti -fno-exceptions
  ${include_flags} -S -o - -Xclang -fdump-vtable-layouts -Xclang -fdump-record-layouts
  "${SOURCE}")

# The plugin object's virtual table: Microsoft's ABI calls it a VFTable, the GNU ABI a
# Vtable whose first entries (offset to top, RTTI) are not slots. Only functions count.
set(slots "")
set(in_table FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^(VFTable|Vtable) for '[^']*'( in '[^']*')* \\(" AND line MATCHES "'TrackIRPlugin' \\(")
    set(in_table TRUE)
    set(slots "")
  elseif(in_table)
    if(line MATCHES "^ *[0-9]+ \\| (.*)$")
      set(entry "${CMAKE_MATCH_1}")
      if(entry MATCHES "::~[A-Za-z0-9_]+\\(\\) (\\[.*\\])")
        list(APPEND slots "destructor ${CMAKE_MATCH_1}")
      elseif(entry MATCHES "::([A-Za-z0-9_]+)\\(")
        list(APPEND slots "${CMAKE_MATCH_1}")
      endif()
    elseif(NOT line MATCHES "^ +--")
      break()
    endif()
  endif()
endforeach()

set(failures "")
list(LENGTH slots slot_count)
list(LENGTH expected_slots expected_count)
if(slot_count EQUAL 0)
  list(APPEND failures "no virtual table for TrackIRPlugin in the dump")
elseif(NOT slot_count EQUAL expected_count)
  list(APPEND failures "the virtual table has ${slot_count} slots, not ${expected_count}")
endif()
math(EXPR last "${expected_count} - 1")
foreach(index RANGE ${last})
  list(GET expected_slots ${index} expected)
  if(index LESS slot_count)
    list(GET slots ${index} actual)
    if(NOT actual STREQUAL expected)
      list(APPEND failures "slot ${index} holds ${actual}, not ${expected}")
    endif()
  endif()
endforeach()

# Where the empty PluginObject base lies inside the plugin object.
set(in_record FALSE)
set(handle_offset "")
foreach(line IN LISTS lines)
  if(line MATCHES "^ +0 \\| class TrackIRPlugin$")
    set(in_record TRUE)
  elseif(in_record AND line MATCHES "^ +([0-9]+) \\| +class PluginObject \\(base\\)")
    set(handle_offset "${CMAKE_MATCH_1}")
    break()
  elseif(in_record AND line STREQUAL "")
    break()
  endif()
endforeach()
if(NOT handle_offset STREQUAL "${expected_handle_offset}")
  list(APPEND failures
    "PluginObject lies at offset '${handle_offset}' in TrackIRPlugin, not ${expected_handle_offset}")
endif()

if(failures)
  list(JOIN failures "\n  " report)
  message(FATAL_ERROR "Layout for ${TARGET} differs from Microsoft's C++ ABI:\n  ${report}")
endif()
message(STATUS "${TARGET}: ${slot_count} virtual-table slots in order, PluginObject at offset ${handle_offset}")
