add_executable(bcf_convert ${CMAKE_CURRENT_LIST_DIR}/Convert.cpp)
target_link_libraries(bcf_convert PRIVATE bcf)
