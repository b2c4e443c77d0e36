# The sound module's header is what the app and the module share (an interface library), the
# module itself is sseugi-sound.
set(root ${SSEUGI_INCLUDE_ROOTS}/sseugi_sound)
file(MAKE_DIRECTORY ${root})
file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/sound ${root}/sound SYMBOLIC)
add_library(sseugi_sound INTERFACE)
target_include_directories(sseugi_sound INTERFACE $<BUILD_INTERFACE:${root}>)
target_link_libraries(sseugi_sound INTERFACE Qt6::Core)

find_package(PkgConfig REQUIRED)
pkg_check_modules(OPUSFILE REQUIRED IMPORTED_TARGET opusfile)
add_library(sseugi-sound MODULE sound/SoundModule.cpp)
target_link_libraries(sseugi-sound PRIVATE sseugi_sound Qt6::Multimedia PkgConfig::OPUSFILE)
# In SSEUGI_PRIVATE_LIBDIR below the build tree as below the installed prefix, so that a program in
# bin/ finds the module by one path relative to its own folder.
set_target_properties(sseugi-sound PROPERTIES
    PREFIX lib
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${SSEUGI_PRIVATE_LIBDIR})
set(SSEUGI_SOUND_MODULE ../${SSEUGI_PRIVATE_LIBDIR}/libsseugi-sound.so)
