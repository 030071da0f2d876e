# Fails when a source or header under SRC_ROOT outside mainwindow/ and
# program/ includes a header of mainwindow/: the subsystems reach the main
# window only through its interface in ui/, and only the composition above
# them may know the window itself.
#
#   cmake -DSRC_ROOT=<src folder> -P check_mainwindow_includes.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED SRC_ROOT)
  message(FATAL_ERROR "SRC_ROOT is not set")
endif()
cmake_path(ABSOLUTE_PATH SRC_ROOT NORMALIZE OUTPUT_VARIABLE root)
string(REGEX REPLACE "/$" "" root "${root}")
set(window_dir "${root}/mainwindow")

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}"
     "${root}/*.h" "${root}/*.hpp" "${root}/*.cpp" "${root}/*.cc")
list(SORT files)
set(checked 0)
set(offences "")
foreach(relative IN LISTS files)
  if(relative MATCHES "^(mainwindow|program)/")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  set(file "${root}/${relative}")
  get_filename_component(here "${file}" DIRECTORY)
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "\"([^\"]+)\"")
      continue()
    endif()
    set(header "${CMAKE_MATCH_1}")
    # Named from the source root as usual, or relative to the including file.
    set(candidates "${root}/${header}" "${here}/${header}")
    foreach(candidate IN LISTS candidates)
      cmake_path(NORMAL_PATH candidate)
      string(FIND "${candidate}" "${window_dir}/" at)
      if(at EQUAL 0)
        list(APPEND offences "${relative}: \"${header}\"")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no sources to check under ${root}")
endif()
if(offences)
  list(JOIN offences "\n  " text)
  message(FATAL_ERROR "main window headers included outside mainwindow/ and program/ (${checked} files read):\n  ${text}")
endif()
message(STATUS "${checked} files outside mainwindow/ and program/ include no main window header")
