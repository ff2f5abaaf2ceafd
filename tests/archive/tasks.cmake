bcf_add_test(archive_tasks_tests
  ${CMAKE_CURRENT_LIST_DIR}/TasksTest.cpp
)
