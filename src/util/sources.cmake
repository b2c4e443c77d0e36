target_sources(sseugi_platform PRIVATE util/Utils.h util/Utils.cpp)
