# Hangul syllable blocks: plain C++ (standard library and the recogniser's stroke records only).
target_sources(sseugi_hangul PRIVATE hangul/Syllable.h hangul/Syllable.cpp)
