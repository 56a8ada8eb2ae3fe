# Checks the release packages scripts/package.sh made, against the build they came from:
# the files at the zip's root, SHA256SUMS, the guide's page made from the packaged guide,
# the version resources of the DLL and the probe against the project's version,
# BUILD-INFO.txt against the build's configuration, the DLL's handshake record against
# BUILD-INFO.txt, the DLL's binary contract, the PDB belonging to the DLL, and the probe
# (no MinGW runtime DLL; stripped, with its debug information in the symbols package;
# under Wine it runs the DLL beside it, which accepts a client answering the build's
# texts, and tells its version).
#   cmake -DPACKAGE=<zip> -DSYMBOLS=<symbols zip> -DBUILD_DIR=<the package's windows build>
#         -DCOMMIT=<commit> -DWORK_DIR=<scratch folder> [-DUNDER_WINE=OFF] -P check_package.cmake
cmake_minimum_required(VERSION 3.25)
foreach(input PACKAGE SYMBOLS BUILD_DIR COMMIT WORK_DIR)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "check_package.cmake needs -D${input}=...")
  endif()
endforeach()
set(source_dir "${CMAKE_CURRENT_LIST_DIR}/../..")
get_filename_component(source_dir "${source_dir}" ABSOLUTE)
include("${source_dir}/tests/windows/output_lines.cmake")
find_program(WINDRES NAMES x86_64-w64-mingw32-windres windres REQUIRED)
find_program(READOBJ NAMES llvm-readobj REQUIRED)
find_program(PDBUTIL NAMES llvm-pdbutil REQUIRED)

load_cache("${BUILD_DIR}" READ_WITH_PREFIX build_
  CMAKE_PROJECT_VERSION CLIENT_PROFILE_ID CLIENT_SIGNATURE_TEXT1_FILE CLIENT_SIGNATURE_TEXT2_FILE)
set(version "${build_CMAKE_PROJECT_VERSION}")
if(NOT version MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "The build's project version '${version}' is not MAJOR.MINOR.PATCH")
endif()
set(version_numbers "${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}, 0")

set(failures "")
# A function, not a macro: a macro would read the backslashes of Windows paths as escapes.
function(fail text)
  set(failures ${failures} "${text}" PARENT_SCOPE)
endfunction()

# --- The two zips and their contents --------------------------------------------
get_filename_component(package_name "${PACKAGE}" NAME)
get_filename_component(symbols_name "${SYMBOLS}" NAME)
if(NOT package_name STREQUAL "TrackIRPlugin-${version}-win64.zip")
  fail("the package is named ${package_name}, not TrackIRPlugin-${version}-win64.zip")
endif()
if(NOT symbols_name STREQUAL "TrackIRPlugin-${version}-win64-symbols.zip")
  fail("the symbols package is named ${symbols_name}, not TrackIRPlugin-${version}-win64-symbols.zip")
endif()

# Extracts a zip into a fresh folder and checks that it holds exactly the given names.
function(extract_zip zip folder)
  file(REMOVE_RECURSE "${folder}")
  file(MAKE_DIRECTORY "${folder}")
  output_lines(listed "cannot list ${zip}" "${CMAKE_COMMAND}" -E tar tf "${zip}")
  list(FILTER listed EXCLUDE REGEX "^$")
  list(SORT listed)
  set(expected ${ARGN})
  list(SORT expected)
  if(NOT listed STREQUAL expected)
    list(JOIN listed ", " listed_text)
    list(JOIN expected ", " expected_text)
    set(failures ${failures} "${zip} holds ${listed_text}, not exactly ${expected_text} at its root"
        PARENT_SCOPE)
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${zip}" WORKING_DIRECTORY "${folder}"
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot extract ${zip}")
  endif()
endfunction()

set(package "${WORK_DIR}/package")
set(symbols "${WORK_DIR}/symbols")
set(listed_files
  TrackIRPlugin.dll trackir-probe.exe selftest/NPClient64.dll user-guide.md user-guide.html LICENSE
  CHANGELOG.md BUILD-INFO.txt)
extract_zip("${PACKAGE}" "${package}" ${listed_files} SHA256SUMS)
extract_zip("${SYMBOLS}" "${symbols}" TrackIRPlugin.pdb trackir-probe.debug)
set(dll "${package}/TrackIRPlugin.dll")
set(probe "${package}/trackir-probe.exe")
set(bundled_client "${package}/selftest/NPClient64.dll")
set(pdb "${symbols}/TrackIRPlugin.pdb")
set(probe_debug "${symbols}/trackir-probe.debug")
foreach(file IN ITEMS "${dll}" "${probe}" "${bundled_client}" "${pdb}" "${probe_debug}" "${package}/SHA256SUMS" "${package}/BUILD-INFO.txt")
  if(NOT EXISTS "${file}")
    list(JOIN failures "\n  " report)
    message(FATAL_ERROR "The package lacks ${file}:\n  ${report}")
  endif()
endforeach()

# --- SHA256SUMS: every other file, each sum true ----------------------------------
file(STRINGS "${package}/SHA256SUMS" sum_lines)
set(summed "")
foreach(line IN LISTS sum_lines)
  if(NOT line MATCHES "^([0-9a-f]+)  ([^ ].*)$")
    fail("SHA256SUMS has a line not in sha256sum's form: '${line}'")
    continue()
  endif()
  set(sum "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  list(APPEND summed "${name}")
  if(NOT EXISTS "${package}/${name}")
    fail("SHA256SUMS lists ${name}, which the package does not hold")
    continue()
  endif()
  file(SHA256 "${package}/${name}" actual)
  if(NOT sum STREQUAL actual)
    fail("SHA256SUMS gives ${name} the SHA-256 ${sum}, but it is ${actual}")
  endif()
endforeach()
list(SORT summed)
set(expected_summed ${listed_files})
list(SORT expected_summed)
if(NOT summed STREQUAL expected_summed)
  list(JOIN summed ", " summed_text)
  fail("SHA256SUMS lists ${summed_text}, not every other file of the package")
endif()

# --- The guide's page: made from the packaged guide, standalone ------------------
execute_process(
  COMMAND "${source_dir}/scripts/guide-page.sh" "${package}/user-guide.md" "${WORK_DIR}/user-guide.html"
  RESULT_VARIABLE page_result ERROR_VARIABLE page_errors)
if(NOT page_result EQUAL 0)
  fail("cannot make the guide's page from the packaged user-guide.md: ${page_errors}")
else()
  file(SHA256 "${WORK_DIR}/user-guide.html" made_page)
  file(SHA256 "${package}/user-guide.html" packaged_page)
  if(NOT made_page STREQUAL packaged_page)
    fail("user-guide.html is not the page scripts/guide-page.sh makes from the packaged user-guide.md")
  endif()
endif()
file(READ "${package}/user-guide.html" page_text)
string(TOLOWER "${page_text}" page_text)
foreach(fetching IN ITEMS "<script" "<link" "<img" "<iframe" " src=" "@import" "url(")
  string(FIND "${page_text}" "${fetching}" at)
  if(NOT at EQUAL -1)
    fail("user-guide.html holds \"${fetching}\": the page must hold no script and fetch nothing")
  endif()
endforeach()

# --- Version resources ------------------------------------------------------------
set(product_names "")
foreach(file IN ITEMS "${dll}" "${probe}")
  get_filename_component(file_name "${file}" NAME)
  execute_process(COMMAND "${WINDRES}" -J coff -O rc -i "${file}"
    OUTPUT_VARIABLE resources ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR NOT resources MATCHES "VERSIONINFO")
    fail("${file_name} carries no version resource ${errors}")
    continue()
  endif()
  foreach(field FILEVERSION PRODUCTVERSION)
    if(NOT resources MATCHES "${field} ([0-9, ]+)\n" OR NOT CMAKE_MATCH_1 STREQUAL version_numbers)
      fail("${file_name}'s ${field} is '${CMAKE_MATCH_1}', not ${version_numbers}")
    endif()
  endforeach()
  set(expected_FileVersion "${version}")
  set(expected_ProductVersion "${version}")
  set(expected_OriginalFilename "${file_name}")
  foreach(value FileVersion ProductVersion OriginalFilename FileDescription ProductName)
    set(text "")
    if(resources MATCHES "VALUE \"${value}\", \"([^\"]*)\"")
      set(text "${CMAKE_MATCH_1}")
    endif()
    if(DEFINED expected_${value} AND NOT text STREQUAL expected_${value})
      fail("${file_name}'s ${value} is '${text}', not '${expected_${value}}'")
    elseif(text STREQUAL "")
      fail("${file_name} has no ${value}")
    endif()
  endforeach()
  if(resources MATCHES "VALUE \"ProductName\", \"([^\"]*)\"")
    list(APPEND product_names "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES product_names)
list(LENGTH product_names product_name_count)
if(product_name_count GREATER 1)
  fail("the DLL and the probe name different products: ${product_names}")
endif()

# --- BUILD-INFO.txt, true to the build --------------------------------------------
file(READ "${package}/BUILD-INFO.txt" build_info)
file(READ "${source_dir}/cmake/BuildConstants.cmake" build_constants)
if(NOT build_constants MATCHES "set\\(CLIENT_OWN_PROFILE_ID \"([0-9]+)\"\\)")
  message(FATAL_ERROR "cmake/BuildConstants.cmake names no CLIENT_OWN_PROFILE_ID")
endif()
set(own_profile_id "${CMAKE_MATCH_1}")

# Each expected line as a regular expression.
function(expect_line pattern what)
  if(NOT build_info MATCHES "(^|\n)${pattern}\n")
    set(failures ${failures} "BUILD-INFO.txt does not say ${what}" PARENT_SCOPE)
  endif()
endfunction()
include("${source_dir}/cmake/HandshakeOriginWords.cmake")

string(REPLACE "." "\\." version_pattern "${version}")
expect_line("Version: ${version_pattern}" "Version: ${version}")
expect_line("Self-test client: selftest\\\\NPClient64\\.dll [^\n]*simulated tracker client[^\n]*"
  "what selftest\\NPClient64.dll is")
expect_line("Commit: ${COMMIT}" "Commit: ${COMMIT}")
string(COMPARE EQUAL "${build_CLIENT_PROFILE_ID}" "${own_profile_id}" own)
handshake_origin_words(origin ${own})
expect_line("Profile id: ${build_CLIENT_PROFILE_ID} \\(${origin}\\)"
  "Profile id: ${build_CLIENT_PROFILE_ID} (${origin})")
set(own_texts 0)
foreach(n 1 2)
  set(text_file "${build_CLIENT_SIGNATURE_TEXT${n}_FILE}")
  file(SHA256 "${text_file}" sha)
  file(SHA256 "${source_dir}/config/signature_text${n}.txt" own_sha)
  string(COMPARE EQUAL "${sha}" "${own_sha}" own)
  if(own)
    math(EXPR own_texts "${own_texts} + 1")
  endif()
  handshake_origin_words(origin ${own})
  expect_line("Handshake text ${n} SHA-256: ${sha} \\(${origin}\\)"
    "Handshake text ${n} SHA-256: ${sha} (${origin})")
endforeach()
if(own_texts EQUAL 2)
  expect_line("Handshake texts: the project's own\\.[^\n]*simulated[^\n]*"
    "that the texts are the project's own, for the simulated client")
else()
  expect_line("Handshake texts: [^\n]*configured for this build[^\n]*"
    "that the texts are configured for this build")
endif()

# The DLL's handshake record, read from the file alone: exactly one, whole, and holding
# what BUILD-INFO.txt says (origin, profile id, the SHA-256 of each text).
set(record_args "")
if(build_info MATCHES "\nHandshake record: [^\n]*origin: (the project's own|configured for this build)\.\n")
  if(CMAKE_MATCH_1 STREQUAL "the project's own")
    list(APPEND record_args -DORIGIN=own)
  else()
    list(APPEND record_args -DORIGIN=configured)
  endif()
else()
  fail("BUILD-INFO.txt does not describe the handshake record and its origin")
endif()
if(build_info MATCHES "\nProfile id: ([0-9]+) ")
  list(APPEND record_args "-DPROFILE_ID=${CMAKE_MATCH_1}")
endif()
foreach(n 1 2)
  if(build_info MATCHES "\nHandshake text ${n} SHA-256: ([0-9a-f]+) ")
    list(APPEND record_args "-DTEXT${n}_SHA256=${CMAKE_MATCH_1}")
  endif()
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" "-DMODULE=${dll}" ${record_args}
    -P "${source_dir}/tests/windows/check_handshake_record.cmake"
  OUTPUT_VARIABLE record_output ERROR_VARIABLE record_errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  fail("the packaged DLL's handshake record does not agree with BUILD-INFO.txt:\n${record_errors}")
endif()

# BUILD-INFO.txt's digest of the DLL with its handshake record zeroed, computed here apart
# from the project's code: the bytes before the record's marker, 428 zeros, the rest.
string(REGEX MATCHALL "(^|\n)TrackIRPlugin\\.dll SHA-256 without its handshake record: [^\n]*" digest_lines
  "${build_info}")
list(LENGTH digest_lines digest_line_count)
file(READ "${dll}" dll_hex HEX)
string(FIND "${dll_hex}" "547261636b495248616e647368616b65" marker_at)
math(EXPR marker_odd "${marker_at} % 2")
if(NOT digest_line_count EQUAL 1)
  fail("BUILD-INFO.txt has ${digest_line_count} lines of the DLL's digest without its handshake record, not one")
elseif(NOT digest_lines MATCHES ": ([0-9a-f]+)$")
  fail("BUILD-INFO.txt's digest of the DLL without its handshake record is not lowercase hex: ${digest_lines}")
elseif(marker_at EQUAL -1 OR marker_odd)
  fail("the packaged DLL holds no handshake record's marker, so its digest cannot be checked")
else()
  set(listed_digest "${CMAKE_MATCH_1}")
  string(LENGTH "${listed_digest}" listed_length)
  if(NOT listed_length EQUAL 64)
    fail("BUILD-INFO.txt's digest of the DLL without its handshake record has ${listed_length} digits, not 64")
  endif()
  math(EXPR record_offset "${marker_at} / 2")
  math(EXPR after_record "${record_offset} + 429")
  execute_process(
    COMMAND sh -c "{ head -c ${record_offset} \"$1\"; head -c 428 /dev/zero; tail -c +${after_record} \"$1\"; } | sha256sum"
      sh "${dll}"
    OUTPUT_VARIABLE zeroed_sum RESULT_VARIABLE result)
  string(REGEX REPLACE " .*" "" zeroed_sum "${zeroed_sum}")
  if(NOT result EQUAL 0 OR NOT zeroed_sum STREQUAL listed_digest)
    fail("BUILD-INFO.txt gives the DLL without its handshake record the SHA-256 ${listed_digest}, but it is ${zeroed_sum}")
  endif()
endif()

# --- The DLL's binary contract and its PDB ----------------------------------------
execute_process(COMMAND "${CMAKE_COMMAND}" "-DDLL=${dll}" "-DREADOBJ=${READOBJ}"
    -P "${source_dir}/tests/windows/check_plugin_binary.cmake"
  OUTPUT_VARIABLE binary_output ERROR_VARIABLE binary_errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  fail("the packaged DLL breaks its binary contract:\n${binary_errors}")
endif()

execute_process(COMMAND "${READOBJ}" --coff-debug-directory "${dll}" OUTPUT_VARIABLE debug_directory)
execute_process(COMMAND "${PDBUTIL}" dump --summary "${pdb}" OUTPUT_VARIABLE pdb_summary)
set(dll_identity "")
set(pdb_identity "")
# The DLL shows the GUID's bytes as stored; the PDB shows the GUID with its first three
# fields as little-endian numbers.
set(byte "([0-9A-F][0-9A-F])")
if(debug_directory MATCHES "PDBGUID: \\(${byte} ${byte} ${byte} ${byte} ${byte} ${byte} ${byte} ${byte} ([0-9A-F ]+)\\)")
  string(REPLACE " " "" tail "${CMAKE_MATCH_9}")
  string(SUBSTRING "${tail}" 0 4 tail_head)
  string(SUBSTRING "${tail}" 4 -1 tail_rest)
  set(dll_identity
    "${CMAKE_MATCH_4}${CMAKE_MATCH_3}${CMAKE_MATCH_2}${CMAKE_MATCH_1}-${CMAKE_MATCH_6}${CMAKE_MATCH_5}-${CMAKE_MATCH_8}${CMAKE_MATCH_7}-${tail_head}-${tail_rest}")
  if(debug_directory MATCHES "PDBAge: ([0-9]+)")
    string(APPEND dll_identity " age ${CMAKE_MATCH_1}")
  endif()
endif()
if(pdb_summary MATCHES "GUID: {([0-9A-F-]+)}")
  set(pdb_identity "${CMAKE_MATCH_1}")
  if(pdb_summary MATCHES "Age: ([0-9]+)")
    string(APPEND pdb_identity " age ${CMAKE_MATCH_1}")
  endif()
endif()
if(dll_identity STREQUAL "" OR NOT dll_identity STREQUAL pdb_identity)
  fail("the symbols package's PDB (${pdb_identity}) is not the one the DLL names (${dll_identity})")
endif()

# --- The probe ----------------------------------------------------------------------
output_lines(probe_imports "${READOBJ} cannot read the probe" "${READOBJ}" --coff-imports "${probe}")
list(FILTER probe_imports INCLUDE REGEX "^  Name: ")
list(TRANSFORM probe_imports REPLACE "^  Name: " "")
set(runtime_imports ${probe_imports})
list(FILTER runtime_imports INCLUDE REGEX "^(libstdc\\+\\+|libgcc|libwinpthread)")
if(runtime_imports)
  fail("the probe needs MinGW runtime DLLs: ${runtime_imports}")
endif()

# Stripped: no symbol table and no debug sections; its debug sections are in the symbols
# package, in a file made from the same link (same code size and entry point).
foreach(file probe debug)
  if(file STREQUAL "probe")
    set(path "${probe}")
  else()
    set(path "${probe_debug}")
  endif()
  # The raw text: readobj's brackets would group CMake list items.
  execute_process(COMMAND "${READOBJ}" --file-headers --sections "${path}"
    OUTPUT_VARIABLE headers RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    fail("${READOBJ} cannot read ${path}")
  endif()
  string(REGEX MATCHALL "(SymbolCount|AddressOfEntryPoint|SizeOfCode): [0-9A-Fx]+" ${file}_facts
    "${headers}")
  string(REGEX MATCHALL "Name: \\.debug_[a-z_]+" ${file}_debug_sections "${headers}")
  list(TRANSFORM ${file}_debug_sections REPLACE "^Name: " "")
endforeach()
if(probe_debug_sections OR NOT "SymbolCount: 0" IN_LIST probe_facts)
  fail("the packaged probe is not stripped: ${probe_facts} ${probe_debug_sections}")
endif()
if(NOT ".debug_info" IN_LIST debug_debug_sections)
  fail("trackir-probe.debug in the symbols package holds no .debug_info")
endif()
list(FILTER probe_facts EXCLUDE REGEX "^SymbolCount")
list(FILTER debug_facts EXCLUDE REGEX "^SymbolCount")
if(NOT probe_facts STREQUAL debug_facts)
  fail("trackir-probe.debug (${debug_facts}) does not come from the packaged probe's link (${probe_facts})")
endif()

# The bundled simulated client: the one selftest steers (its control interface), stripped.
execute_process(COMMAND "${READOBJ}" --coff-exports "${bundled_client}"
  OUTPUT_VARIABLE client_exports RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT client_exports MATCHES "Name: NP_GetData\n" OR
   NOT client_exports MATCHES "Name: Sim_SetScenario\n")
  fail("selftest/NPClient64.dll is not the simulated client selftest steers:\n${client_exports}")
endif()
execute_process(COMMAND "${READOBJ}" --file-headers "${bundled_client}" OUTPUT_VARIABLE client_headers)
if(NOT client_headers MATCHES "SymbolCount: 0\n")
  fail("selftest/NPClient64.dll is not stripped")
endif()

# Under Wine, with the registry naming the build's simulated client, which answers the
# texts the build was configured with: the probe runs the DLL beside it, and the DLL
# accepts that client (the texts BUILD-INFO.txt names are the ones it expects). Then the
# probe tells its version (when it has the --version option: exit status 2 is its answer
# to an unknown option).
# -DUNDER_WINE=OFF leaves this out, for a package that is to be refused for what the checks
# above find (scripts/check-release.sh's doctored package): a fresh prefix costs a minute.
if(NOT DEFINED UNDER_WINE OR UNDER_WINE)
  set(wine_run "${source_dir}/tests/windows/run_under_wine.sh")
  set(wine_prefix "${WORK_DIR}/wine-prefix")
  string(REPLACE "/" "\\" dll_wine_path "Z:${dll}")
  string(REPLACE "/" "\\" client_wine_folder "Z:${BUILD_DIR}/sim_client/full")
  execute_process(COMMAND "${wine_run}" "${wine_prefix}" reg add
      "HKCU\\Software\\NaturalPoint\\NATURALPOINT\\NPClient Location"
      /v Path /t REG_SZ /d "${client_wine_folder}" /f
    OUTPUT_QUIET RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot write the client's folder into the registry of ${wine_prefix}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env SIM_CLIENT_SCENARIO=sweep
      "${wine_run}" "${wine_prefix}" "${probe}" --updates 5 --text
    OUTPUT_VARIABLE run_output ERROR_VARIABLE run_errors RESULT_VARIABLE result)
  string(TOLOWER "${run_output}" run_output_lower)
  string(TOLOWER "${dll_wine_path}" dll_wine_path_lower)
  string(FIND "${run_output_lower}" "${dll_wine_path_lower}" at)
  if(NOT result EQUAL 0 OR at EQUAL -1)
    fail("the packaged probe did not run the DLL beside it (${dll_wine_path}), exit status ${result}:\n${run_output}${run_errors}")
  elseif(NOT run_output MATCHES "inputs=yes")
    fail("the packaged DLL refused the simulated client that answers the build's texts:\n${run_output}")
  endif()
  # With the bundled client, selftest finds the DLL beside the probe working.
  execute_process(COMMAND "${wine_run}" "${wine_prefix}" "${probe}" selftest
    OUTPUT_VARIABLE selftest_output ERROR_VARIABLE selftest_errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR NOT selftest_output MATCHES "Verdict: this DLL works on this computer")
    fail("trackir-probe selftest failed on the packaged DLL (exit status ${result}):\n${selftest_output}${selftest_errors}")
  endif()
  # The doctor tells the release's DLL from its adopted form and from a damaged copy by
  # BUILD-INFO.txt beside it; after adopt, SHA256SUMS finds the DLL alone changed.
  set(adopted "${WORK_DIR}/adopted")
  set(damaged "${WORK_DIR}/damaged")
  foreach(copy IN ITEMS "${adopted}" "${damaged}")
    file(REMOVE_RECURSE "${copy}")
    file(COPY "${package}/" DESTINATION "${copy}")
  endforeach()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env SIM_CLIENT_SCENARIO=other-signature
      "${wine_run}" "${wine_prefix}" "${adopted}/trackir-probe.exe" adopt
    OUTPUT_VARIABLE adopt_output ERROR_VARIABLE adopt_errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    fail("trackir-probe adopt failed in a copy of the package (exit status ${result}):\n${adopt_output}${adopt_errors}")
  endif()
  execute_process(COMMAND sha256sum -c SHA256SUMS WORKING_DIRECTORY "${adopted}"
    OUTPUT_VARIABLE adopted_sums ERROR_QUIET)
  string(REGEX MATCHALL "[^\n]*: FAILED" adopted_failed "${adopted_sums}")
  if(NOT adopted_failed STREQUAL "TrackIRPlugin.dll: FAILED")
    fail("after adopt, sha256sum -c SHA256SUMS finds '${adopted_failed}', not the DLL alone changed")
  endif()
  # One byte of the DOS stub's message changed: Windows still loads the DLL.
  file(READ "${damaged}/TrackIRPlugin.dll" damaged_hex HEX)
  string(FIND "${damaged_hex}" "444f5320" dos_at)
  math(EXPR dos_odd "${dos_at} % 2")
  math(EXPR dos_at "${dos_at} / 2")
  execute_process(COMMAND sh -c "printf X | dd of=\"$1\" bs=1 seek=$2 conv=notrunc status=none"
      sh "${damaged}/TrackIRPlugin.dll" "${dos_at}" RESULT_VARIABLE result)
  if(dos_odd OR NOT result EQUAL 0)
    fail("cannot change a byte of the DOS stub in a copy of the packaged DLL")
  endif()
  foreach(case IN ITEMS "package|ok|the release's DLL, as BUILD-INFO.txt"
                        "adopted|ok|the release's DLL, adopted"
                        "damaged|FAIL|not the release's DLL")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 folder)
    list(GET case 1 outcome)
    list(GET case 2 words)
    set(scenario sweep)
    if(folder STREQUAL "adopted")
      set(scenario other-signature)
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env SIM_CLIENT_SCENARIO=${scenario}
        "${wine_run}" "${wine_prefix}" "${WORK_DIR}/${folder}/trackir-probe.exe" doctor --sample-seconds 0
      OUTPUT_VARIABLE doctor_output ERROR_VARIABLE doctor_errors)
    set(words_at -1)
    if(doctor_output MATCHES "\n  ${outcome} +release DLL +([^\n]*)")
      string(FIND "${CMAKE_MATCH_1}" "${words}" words_at)
    endif()
    if(words_at EQUAL -1)
      fail("the doctor in the ${folder} folder did not find \"release DLL\" ${outcome} with \"${words}\":\n${doctor_output}${doctor_errors}")
    endif()
  endforeach()
  execute_process(COMMAND "${wine_run}" "${wine_prefix}" "${probe}" --version
    OUTPUT_VARIABLE version_output ERROR_VARIABLE version_errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR NOT version_output MATCHES "(^|[^0-9.])${version_pattern}([^0-9.]|$)")
    fail("trackir-probe --version did not print ${version} (exit status ${result}):\n${version_output}${version_errors}")
  endif()
  execute_process(COMMAND "${wine_run}" "${wine_prefix}" --shutdown)
endif()

if(failures)
  list(JOIN failures "\n  " report)
  message(FATAL_ERROR "The release package ${PACKAGE} is not right:\n  ${report}")
endif()
message(STATUS "${package_name} and ${symbols_name}: contents, SHA256SUMS, version ${version} in both "
  "binaries, BUILD-INFO.txt, the DLL's binary contract and its PDB, and the probe: all right")
