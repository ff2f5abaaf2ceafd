# Project, extension lists, comments, file and document references and the
# snippet of the BCF 3.0 model.
target_sources(bcf PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Extension.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Project.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Comment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileReference.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentReference.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Snippet.cpp
)
