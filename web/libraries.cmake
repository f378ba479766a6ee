# The libraries of the browser build, as the targets the desktop build gets
# from pkg-config and CMake packages. Linked by path: emscripten's "-lSDL2"
# family would ask for its own (downloaded) ports instead.
set(WW_WEB_SYSROOT "$ENV{WW_WEB_SYSROOT}" CACHE PATH "Sysroot that web/deps.sh filled")
if(NOT EXISTS "${WW_WEB_SYSROOT}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in '${WW_WEB_SYSROOT}': run web/build (it runs web/deps.sh first)")
endif()
set(_lib "${WW_WEB_SYSROOT}/lib")
# The sysroot's include folder is searched already (naming it again would
# put it before the C++ library's own headers).
set(_inc "${WW_WEB_SYSROOT}/include")

function(_ww_web_lib name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_inc}/SDL2"
                                           INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
_ww_web_lib(ZLIB::ZLIB "${_lib}/libz.a")
_ww_web_lib(PNG::PNG "${_lib}/libpng16.a;ZLIB::ZLIB")
_ww_web_lib(pugixml::pugixml "${_lib}/libpugixml.a")
_ww_web_lib(nlohmann_json::nlohmann_json "")
_ww_web_lib(PkgConfig::SDL2 "${_lib}/libSDL2.a")
_ww_web_lib(PkgConfig::SDL2_IMAGE "${_lib}/libSDL2_image.a;PkgConfig::SDL2")
_ww_web_lib(PkgConfig::SDL2_MIXER "${_lib}/libSDL2_mixer.a;PkgConfig::SDL2")
_ww_web_lib(PkgConfig::SDL2_TTF "${_lib}/libSDL2_ttf.a;${_lib}/libfreetype.a;ZLIB::ZLIB;PkgConfig::SDL2")

# The game catches the JSON library's exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
