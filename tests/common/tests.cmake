bcf_add_test(common_tests
  ${CMAKE_CURRENT_LIST_DIR}/GuidTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateTimeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlTest.cpp
)
