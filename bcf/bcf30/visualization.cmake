# The visualization model of BCF 3.0: components, visibility, colourings,
# cameras, bitmaps, the viewpoint file and the viewpoint element.
target_sources(bcf PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Bitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Component.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComponentColoring.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComponentVisibility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Components.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrthogonalCamera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PerspectiveCamera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ViewSetupHints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Viewpoint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VisualizationInfo.cpp
)
