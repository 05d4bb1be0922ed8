# The test build's runs of the fuzz harnesses over their seeds (fuzz_seeds_<reader>), so that a
# reader that fails on a known input fails the tests. The harnesses are those of the fuzz
# configuration (QM_FUZZ_BINARY_DIR); while it is not built the runs are skipped.
include(${CMAKE_CURRENT_LIST_DIR}/Readers.cmake)
set(QM_FUZZ_BINARY_DIR ${CMAKE_SOURCE_DIR}/build-fuzz CACHE PATH "The build folder of the fuzz configuration")
foreach(reader ${QM_FUZZ_READERS})
  add_test(NAME fuzz_seeds_${reader}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/run-seeds ${QM_FUZZ_BINARY_DIR}/bin/fuzz_${reader}
            ${CMAKE_CURRENT_LIST_DIR}/corpus/${reader})
  set_tests_properties(fuzz_seeds_${reader} PROPERTIES SKIP_RETURN_CODE 200)
endforeach()
