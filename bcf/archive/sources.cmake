target_sources(bcf PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Entries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileIo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Zip.cpp
)
