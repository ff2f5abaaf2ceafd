# Geometry values, list mechanics and entry names shared by every version.
target_sources(bcf PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EntryNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Lists.cpp
)
