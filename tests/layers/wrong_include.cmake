# The layer check over the fixture tree: it must fail, naming the one
# include its table does not allow, and nothing else.
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE} -DTABLE=${FIXTURE}/layers.md -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(result EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree with a wrong include")
endif()
string(REGEX MATCHALL "not allowed: [^\n]*" broken "${output}")
if(NOT broken STREQUAL "not allowed: low/bad.cpp includes high/top.h (low/ -> high/)")
  message(FATAL_ERROR "expected exactly the include of high/top.h by low/bad.cpp, got: ${broken}")
endif()
