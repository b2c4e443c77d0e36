# The stroke recogniser: plain C++ (standard library only).
target_sources(sseugi_recogniser PRIVATE
    drawing/recogniser/StrokeRecords.h
    drawing/recogniser/MatchScore.h drawing/recogniser/MatchScore.cpp
    drawing/recogniser/StrokeGeometry.h drawing/recogniser/StrokeGeometry.cpp
    drawing/recogniser/Recogniser.h drawing/recogniser/Recogniser.cpp
    drawing/recogniser/InkFilter.h drawing/recogniser/InkFilter.cpp
    drawing/recogniser/ThreadWork.h drawing/recogniser/ThreadWork.cpp
    drawing/recogniser/LetterJudge.h drawing/recogniser/LetterJudge.cpp
    drawing/recogniser/BlockJudge.h drawing/recogniser/BlockJudge.cpp)
