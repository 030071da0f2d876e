# The standard library and QtCore headers nearly every file includes, parsed
# once per build instead of once per file: in a small file that parsing was
# most of the compile. Every C++ target reuses one of two precompiled headers,
# pch_core (for the program and the tools) or pch_test (the same and gtest,
# for what links gtest); nothing of QtGui or QtWidgets is in them, so the core
# libraries still see no GUI header.
#
# A file must still include what it uses: a build with CONFIGURATOR_PCH=OFF
# shows one that does not.

set(CONFIGURATOR_PCH_HEADERS
  <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <vector>
  <QByteArray> <QCoreApplication> <QDir> <QElapsedTimer> <QFile> <QHash> <QList> <QObject>
  <QString> <QStringList> <QTimer>)

function(_configurator_targets_under dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _configurator_targets_under("${sub}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Call once every target exists (and after cmake/CoreLayers.cmake, whose link
# closure it uses).
function(configurator_precompile_headers)
  set(empty "${CMAKE_BINARY_DIR}/pch_empty.cpp")
  file(WRITE "${empty}" "// The precompiled headers' own target compiles nothing else.\n")
  add_library(pch_core STATIC "${empty}")
  set_target_properties(pch_core PROPERTIES AUTOMOC OFF)
  target_link_libraries(pch_core PRIVATE Qt6::Core)
  target_precompile_headers(pch_core PRIVATE ${CONFIGURATOR_PCH_HEADERS})
  if(TARGET GTest::gtest)
    add_library(pch_test STATIC "${empty}")
    set_target_properties(pch_test PROPERTIES AUTOMOC OFF)
    target_link_libraries(pch_test PRIVATE Qt6::Core GTest::gtest GTest::gmock)
    target_precompile_headers(pch_test PRIVATE ${CONFIGURATOR_PCH_HEADERS} <gtest/gtest.h>)
  endif()

  _configurator_targets_under("${PROJECT_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$" OR target MATCHES "^pch_")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(NOT sources)
      continue()
    endif()
    # A target without Qt (the launcher) compiles with other flags than the
    # headers were precompiled with.
    _configurator_link_closure(${target} closure)
    if(NOT "Qt6::Core" IN_LIST closure)
      continue()
    endif()
    get_target_property(libs ${target} LINK_LIBRARIES)
    if(TARGET pch_test AND ("GTest::gtest" IN_LIST libs OR "GTest::gmock" IN_LIST libs))
      target_precompile_headers(${target} REUSE_FROM pch_test)
    else()
      target_precompile_headers(${target} REUSE_FROM pch_core)
    endif()
  endforeach()
endfunction()
