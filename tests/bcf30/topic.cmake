bcf_add_test(bcf30_topic_tests
  ${CMAKE_CURRENT_LIST_DIR}/TopicTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarkupTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BCFTest.cpp
)
