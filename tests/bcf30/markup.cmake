bcf_add_test(bcf30_markup_tests
  ${CMAKE_CURRENT_LIST_DIR}/ExtensionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProjectTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommentTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileReferenceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentReferenceTest.cpp
)
