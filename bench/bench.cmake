add_library(bcf_synthetic STATIC ${CMAKE_CURRENT_LIST_DIR}/SyntheticArchive.cpp)
target_link_libraries(bcf_synthetic PUBLIC bcf)

add_executable(bcf_generate ${CMAKE_CURRENT_LIST_DIR}/Generate.cpp)
target_link_libraries(bcf_generate PRIVATE bcf_synthetic)
