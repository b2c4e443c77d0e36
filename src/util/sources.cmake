target_sources(sseugi PRIVATE util/Utils.h util/Utils.cpp)
