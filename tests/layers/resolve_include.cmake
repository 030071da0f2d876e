# Where a quoted include leads, found as the compiler finds it: beside the
# including file first, then from the source root. When neither holds the
# header the path from the root is given all the same, for the caller to
# judge. The path is normalized, so one file reached by two spellings is one.
function(resolve_quoted_include out here root header)
  set(found "${root}/${header}")
  if(EXISTS "${here}/${header}")
    set(found "${here}/${header}")
  endif()
  cmake_path(NORMAL_PATH found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()
