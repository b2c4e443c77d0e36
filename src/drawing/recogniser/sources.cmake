# The stroke recogniser: plain C++ (standard library only), part of the sseugi library.
target_sources(sseugi PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/StrokeRecords.h
    ${CMAKE_CURRENT_LIST_DIR}/MatchScore.h
    ${CMAKE_CURRENT_LIST_DIR}/MatchScore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StrokeGeometry.h
    ${CMAKE_CURRENT_LIST_DIR}/StrokeGeometry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Recogniser.h
    ${CMAKE_CURRENT_LIST_DIR}/Recogniser.cpp)
