# The BCF 3.0 root, the topic and its markup file.
target_sources(bcf PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BCF.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Topic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarkupRead.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarkupWrite.cpp
)
