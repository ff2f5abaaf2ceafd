bcf_add_test(archive_conformance_tests ${CMAKE_CURRENT_LIST_DIR}/ConformanceTest.cpp)
