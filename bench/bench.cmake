add_library(bcf_synthetic STATIC ${CMAKE_CURRENT_LIST_DIR}/SyntheticArchive.cpp)
target_link_libraries(bcf_synthetic PUBLIC bcf)

add_executable(bcf_generate ${CMAKE_CURRENT_LIST_DIR}/Generate.cpp)
target_link_libraries(bcf_generate PRIVATE bcf_synthetic)

add_executable(bcf_bench ${CMAKE_CURRENT_LIST_DIR}/Bench.cpp)
target_link_libraries(bcf_bench PRIVATE bcf_synthetic)

# A smoke run at a small size, so that the benchmark keeps working.
if(BCF_BUILD_TESTS)
  add_test(NAME bench_smoke COMMAND bcf_bench --topics 20 --repeat 1)
endif()
