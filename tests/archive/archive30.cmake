bcf_add_test(archive_bcf30_tests
  ${CMAKE_CURRENT_LIST_DIR}/Archive30Test.cpp
)
