# The engine's libraries for an Android build, made from their sources with the
# NDK's compiler. The versions are Debian 12's, the ones the desktop links, so a
# phone runs the same library code as the development machine:
#   SDL 2.26.5, SDL_image 2.6.3, SDL_ttf 2.20.1, SDL_mixer 2.6.2, Box2D 2.4.1,
#   curl 7.88.1.
# scripts/android.sh fetches them into one folder, TOLVEX_ANDROID_DEPS, beside a
# folder of header-only libraries (include/: nlohmann-json, glm and Boost,
# linked from the Debian packages the desktop uses). This file gives their
# targets the names the desktop's find_package/pkg_check_modules give, so the
# rest of the platform's CMake is the same for both.
set(TOLVEX_ANDROID_DEPS "" CACHE PATH "The sources scripts/android.sh fetched")

set(TOLVEX_ANDROID_SOURCES SDL2-2.26.5 SDL2_image-2.6.3 SDL2_ttf-2.20.1 SDL2_mixer-2.6.2 box2d-2.4.1 curl-7.88.1
                           include)
foreach(dir IN LISTS TOLVEX_ANDROID_SOURCES)
  if(NOT IS_DIRECTORY "${TOLVEX_ANDROID_DEPS}/${dir}")
    message(FATAL_ERROR "The Android build needs ${dir} in TOLVEX_ANDROID_DEPS (\"${TOLVEX_ANDROID_DEPS}\"): "
                        "build through scripts/android.sh, which fetches the sources and sets it.")
  endif()
endforeach()

# The dependencies' own options are cache entries, so that every one of their
# CMake files (whatever policies they declare) reads the value set here.
macro(tvx_android_set name value)
  set(${name} ${value} CACHE BOOL "Set by Tolvex's Android build" FORCE)
endmacro()

# SDL as the shared libSDL2.so that SDL's Java activity loads first, and its
# satellites as shared libraries beside it (they link SDL2::SDL2 when shared;
# built static they would want a second, static SDL). They are part of "all":
# the Gradle build packages the shared libraries it builds.
tvx_android_set(SDL_SHARED ON)
tvx_android_set(SDL_STATIC OFF)
tvx_android_set(SDL_TEST OFF)
add_subdirectory("${TOLVEX_ANDROID_DEPS}/SDL2-2.26.5" "${CMAKE_BINARY_DIR}/deps/SDL2")

tvx_android_set(BUILD_SHARED_LIBS ON)
# Images: the game loads and saves PNG only; stb_image reads it and miniz
# writes it, both inside SDL_image, so no outside image library is built.
tvx_android_set(SDL2IMAGE_INSTALL OFF)
tvx_android_set(SDL2IMAGE_SAMPLES OFF)
tvx_android_set(SDL2IMAGE_VENDORED OFF)
tvx_android_set(SDL2IMAGE_BACKEND_STB ON)
foreach(format AVIF GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV)
  tvx_android_set(SDL2IMAGE_${format} OFF)
endforeach()
tvx_android_set(SDL2IMAGE_PNG ON)
add_subdirectory("${TOLVEX_ANDROID_DEPS}/SDL2_image-2.6.3" "${CMAKE_BINARY_DIR}/deps/SDL2_image")

# Text: FreeType from SDL_ttf's own external/ folder (a phone has no system
# FreeType), without HarfBuzz, as Debian's build draws the game's texts.
tvx_android_set(SDL2TTF_INSTALL OFF)
tvx_android_set(SDL2TTF_SAMPLES OFF)
tvx_android_set(SDL2TTF_VENDORED ON)
tvx_android_set(SDL2TTF_HARFBUZZ OFF)
add_subdirectory("${TOLVEX_ANDROID_DEPS}/SDL2_ttf-2.20.1" "${CMAKE_BINARY_DIR}/deps/SDL2_ttf")

# Sound: every effect and music loop is made by code as raw samples, so no
# decoder library comes along (stb_vorbis and the WAVE reader are SDL_mixer's own).
tvx_android_set(SDL2MIXER_INSTALL OFF)
tvx_android_set(SDL2MIXER_SAMPLES OFF)
tvx_android_set(SDL2MIXER_VENDORED OFF)
tvx_android_set(SDL2MIXER_CMD OFF)
foreach(codec FLAC MOD MP3 MIDI OPUS)
  tvx_android_set(SDL2MIXER_${codec} OFF)
endforeach()
add_subdirectory("${TOLVEX_ANDROID_DEPS}/SDL2_mixer-2.6.2" "${CMAKE_BINARY_DIR}/deps/SDL2_mixer")

# The rest goes into libmain.so itself.
tvx_android_set(BUILD_SHARED_LIBS OFF)
tvx_android_set(BOX2D_BUILD_UNIT_TESTS OFF)
tvx_android_set(BOX2D_BUILD_TESTBED OFF)
tvx_android_set(BOX2D_BUILD_DOCS OFF)
add_subdirectory("${TOLVEX_ANDROID_DEPS}/box2d-2.4.1" "${CMAKE_BINARY_DIR}/deps/box2d" EXCLUDE_FROM_ALL)
if(NOT TARGET box2d::box2d)
  add_library(box2d::box2d ALIAS box2d)
endif()

# curl for the loader's ad-unit download: HTTP only, no TLS library (an https
# --ad-url fails as a network error; the default ad units are a packaged file).
tvx_android_set(BUILD_CURL_EXE OFF)
tvx_android_set(BUILD_TESTING OFF)
tvx_android_set(HTTP_ONLY ON)
tvx_android_set(CURL_ENABLE_SSL OFF)
tvx_android_set(CURL_USE_LIBSSH2 OFF)
tvx_android_set(CURL_ZLIB OFF)
tvx_android_set(USE_LIBIDN2 OFF)
tvx_android_set(ENABLE_MANUAL OFF)
add_subdirectory("${TOLVEX_ANDROID_DEPS}/curl-7.88.1" "${CMAKE_BINARY_DIR}/deps/curl" EXCLUDE_FROM_ALL)
if(NOT TARGET CURL::libcurl)
  add_library(CURL::libcurl ALIAS libcurl)
endif()

# The names the platform links on the desktop.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf
                                                SDL2_mixer::SDL2_mixer)
set(tvx_android_headers "${TOLVEX_ANDROID_DEPS}/include")
foreach(target nlohmann_json::nlohmann_json glm::glm Boost::headers)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE "${tvx_android_headers}")
endforeach()
