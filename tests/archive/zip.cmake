bcf_add_test(archive_zip_tests
  ${CMAKE_CURRENT_LIST_DIR}/ZipTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EntriesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileIoTest.cpp
)
