# Checks that every folder includes only what the table of allowed includes
# lets it: cmake -DROOT=<tree> -DTABLE=<markdown file> -P layer_check.cmake
#
# The table stands in the markdown file between the lines
# "<!-- allowed includes: begin -->" and "<!-- allowed includes: end -->",
# one row a folder: | `from/` | `to/` `other/` `folder/file.h` ... |
# A file of a folder listed in the table may include its own folder's
# headers and those of the folders and files its row names; its folder is
# the longest listed folder it lies in. Includes of no listed folder (the
# system's, a test's own) are not judged. Every include that breaks the
# table is named; the script then fails.

if(NOT ROOT OR NOT TABLE)
  message(FATAL_ERROR "usage: cmake -DROOT=<tree> -DTABLE=<markdown file> -P layer_check.cmake")
endif()

file(STRINGS "${TABLE}" lines)
set(inside FALSE)
set(folders)
foreach(line IN LISTS lines)
  if(line MATCHES "<!-- allowed includes: begin -->")
    set(inside TRUE)
  elseif(line MATCHES "<!-- allowed includes: end -->")
    set(inside FALSE)
  elseif(inside AND line MATCHES "^\\| `([a-z/]+)/` \\|(.*)\\|$")
    set(from "${CMAKE_MATCH_1}")
    set(targets "${CMAKE_MATCH_2}")
    list(APPEND folders "${from}")
    string(REGEX MATCHALL "`[a-z_/.]+`" allowed "${targets}")
    set(allowed_${from})
    foreach(entry IN LISTS allowed)
      string(REGEX REPLACE "^`(.*)`$" "\\1" entry "${entry}")
      string(REGEX REPLACE "/$" "" entry "${entry}")
      list(APPEND allowed_${from} "${entry}")
    endforeach()
  endif()
endforeach()
if(NOT folders)
  message(FATAL_ERROR "${TABLE}: no table of allowed includes")
endif()

# The longest listed folder that holds the path, or nothing.
function(folder_of path result)
  set(best "")
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}" length)
    string(LENGTH "${best}" best_length)
    if(path MATCHES "^${folder}/" AND length GREATER best_length)
      set(best "${folder}")
    endif()
  endforeach()
  set(${result} "${best}" PARENT_SCOPE)
endfunction()

set(broken 0)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.h")
  foreach(source IN LISTS sources)
    folder_of("${source}" owner)
    if(NOT owner STREQUAL folder)
      continue()
    endif()
    file(STRINGS "${ROOT}/${source}" includes REGEX "^#include \"[^\"]+\"")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${include}")
      folder_of("${header}" target)
      if(target STREQUAL "" OR target STREQUAL folder)
        continue()
      endif()
      list(FIND allowed_${folder} "${target}" by_folder)
      list(FIND allowed_${folder} "${header}" by_file)
      if(by_folder EQUAL -1 AND by_file EQUAL -1)
        message("not allowed: ${source} includes ${header} (${folder}/ -> ${target}/)")
        math(EXPR broken "${broken} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(broken GREATER 0)
  message(FATAL_ERROR "${broken} include(s) break the table of ${TABLE}")
endif()
message("layers hold: every include is allowed by ${TABLE}")
