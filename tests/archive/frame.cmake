bcf_add_test(archive_frame_tests
  ${CMAKE_CURRENT_LIST_DIR}/ReaderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WriterTest.cpp
)
