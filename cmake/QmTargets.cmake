# Helpers that give every target of the project the same layout and warnings.

# Warnings as errors on our own code only (Qt's and GoogleTest's headers come in as system includes).
# g++ 12 reports false -Wrestrict overlaps inside std::string when optimising (GCC bug 105329).
function(qm_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wshadow -Wconversion -Wsign-conversion
    -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
endfunction()

# One static library for the sources of one folder (not its subfolders).
#   qm_add_library(<name> LIBS <libraries the folder's code uses>)
function(qm_add_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
                                      ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  qm_warnings(${name})
  qm_qt_target(${name} "${ARG_LIBS}")
endfunction()

# Runs Qt's meta-object compiler on a target's sources only when the target uses Qt's widgets: the
# core folders have no Qt classes, and scanning them costs every build.
function(qm_qt_target target libs)
  if(libs MATCHES "Qt6::")
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# One GoogleTest executable for the test sources of one folder, registered with CTest.
#   qm_add_test(<name> [QT] [SHARDS <n>] LIBS <libraries under test>)
# QT: the tests run inside one QApplication (offscreen), made by the test main.
# SHARDS: the executable's tests are split into n CTest entries that run side by side (GoogleTest's
# sharding), so a long executable does not hold up the run; one process a shard, not one a test.
# Each entry prints only the tests that failed, by name.
function(qm_add_test name)
  cmake_parse_arguments(ARG "QT" "SHARDS" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  if(ARG_QT)
    set(test_main qm_qt_test_main)
  else()
    set(test_main qm_plain_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} qm_test_support ${test_main} GTest::gtest GTest::gmock)
  qm_warnings(${name})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  # The test mains prepare the environment (no display, the build's Variable folder, a profile of
  # the run's own).
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  math(EXPR last_shard "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last_shard})
    if(ARG_SHARDS EQUAL 1)
      set(test_name ${name})
    else()
      math(EXPR shard_number "${shard} + 1")
      set(test_name ${name}.${shard_number}of${ARG_SHARDS})
    endif()
    add_test(NAME ${test_name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${test_name} PROPERTIES
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()
