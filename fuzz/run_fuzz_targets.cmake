# Builds the fuzz targets with clang in BUILD_DIR (iSCSI as ISCSI says) and
# runs each of TARGETS (comma-separated) for SECONDS over its seeds, growing
# its corpus in BUILD_DIR/fuzz/work/<target>; FRESH starts that corpus
# empty. JOBS (default 2) builds in parallel.
string(REPLACE "," ";" targets "${TARGETS}")
if(NOT DEFINED JOBS)
  set(JOBS 2)
endif()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}")
  endif()
endfunction()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -DCMAKE_CXX_COMPILER=${CLANGXX}
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEPH_FUZZ=ON -DZEPH_TESTS=OFF
    -DZEPH_BENCH=OFF -DZEPH_ISCSI=${ISCSI})
run(${CMAKE_COMMAND} --build ${BUILD_DIR} --target fuzz_all -j${JOBS})

foreach(name ${targets})
  set(work ${BUILD_DIR}/fuzz/work/${name})
  if(FRESH)
    file(REMOVE_RECURSE ${work})
  endif()
  file(MAKE_DIRECTORY ${work})
  set(seeds ${SOURCE_DIR}/fuzz/corpus/${name})
  if(NOT IS_DIRECTORY ${seeds})
    set(seeds "")
  endif()
  message(STATUS "${name}: ${SECONDS} s")
  run(${BUILD_DIR}/fuzz/${name} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=1024
      -artifact_prefix=${BUILD_DIR}/fuzz/ ${work} ${seeds})
endforeach()
