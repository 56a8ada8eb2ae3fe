# Runs a tool and gives its standard output as a CMake list, one line per item (any ';'
# in the output becomes ','), or stops the check with the tool's errors.
#   output_lines(OUT_VAR FAILURE_MESSAGE COMMAND...)
function(output_lines out_var failure)
  execute_process(COMMAND ${ARGN}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${failure}:\n${errors}")
  endif()
  string(REPLACE ";" "," output "${output}")
  string(REPLACE "\n" ";" output "${output}")
  set(${out_var} "${output}" PARENT_SCOPE)
endfunction()
