# Helpers that give every target of the project the same layout and warnings.

# Warnings as errors on our own code only.
# g++ 12 reports false -Wrestrict overlaps inside std::string when optimising (GCC bug 105329).
function(qm_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror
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
endfunction()

# One GoogleTest executable for the test sources of one folder, registered with CTest.
#   qm_add_test(<name> [QT] LIBS <libraries under test>)
# QT: the tests run inside one QApplication (offscreen), made by the test main.
function(qm_add_test name)
  cmake_parse_arguments(ARG "QT" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  if(ARG_QT)
    set(test_main qm_qt_test_main)
  else()
    set(test_main qm_plain_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} qm_test_support ${test_main} GTest::gtest GTest::gmock)
  qm_warnings(${name})
  # The test mains prepare the environment (no display, the build's Variable folder, a profile of
  # the run's own).
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()
