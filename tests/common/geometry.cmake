bcf_add_test(common_geometry_tests
  ${CMAKE_CURRENT_LIST_DIR}/EntryNamesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GeometryTest.cpp
)
