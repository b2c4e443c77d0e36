# The memory model: plain C++ (the standard library only).
target_sources(sseugi_memory PRIVATE memory/Memory.h memory/Memory.cpp)
