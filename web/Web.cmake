# The browser build: the game compiled to WebAssembly by emscripten, drawing with WebGL 2
# through SDL2 (built from Debian's source by tools/web/build-sdl2.sh) and fetching over the
# browser's fetch. Recast/Detour and meshoptimizer are compiled from Debian's source packages.
# Made by `make web`, which gives TENDAYS_WEB_DEPS (the folder holding the
# fetched sources and the SDL2 install) and TENDAYS_WEB_NAVPACK (the pre-built navigation
# meshes packed with the content).
set(TENDAYS_WEB_DEPS "${CMAKE_BINARY_DIR}/../third_party" CACHE PATH "Sources and libraries of the browser build")
set(TENDAYS_WEB_NAVPACK "" CACHE PATH "Pre-built navigation meshes to pack (none: the pack has no navcache)")
# The system's header-only libraries (JSON, CLI11, stb, tinygltf) through a folder of their own, so no
# other system header is ever taken in place of emscripten's.
set(WEB_HEADERS ${CMAKE_BINARY_DIR}/headers)
file(MAKE_DIRECTORY ${WEB_HEADERS})
foreach(dir nlohmann CLI stb tiny_gltf.h)
  if(NOT EXISTS ${WEB_HEADERS}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${WEB_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()

# libc++ 13 stand-ins for <coroutine> and floating-point from_chars, ahead of the library's own.
set(WEB_COMPAT ${CMAKE_SOURCE_DIR}/web/compat)
# -O2 and no debug info: the size and the build time a phone and CI can afford.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)

# The game throws and catches (a script line that cannot run, a sequence that fails).
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-deprecated-experimental-coroutine -fexceptions)
add_link_options(-fexceptions)

set(RECAST_SRC ${TENDAYS_WEB_DEPS}/src/recastnavigation)
file(GLOB RECAST_SOURCES ${RECAST_SRC}/Recast/Source/*.cpp ${RECAST_SRC}/Detour/Source/*.cpp
  ${RECAST_SRC}/DetourCrowd/Source/*.cpp)
add_library(web_recast STATIC ${RECAST_SOURCES})
target_include_directories(web_recast PUBLIC ${RECAST_SRC}/Recast/Include ${RECAST_SRC}/Detour/Include
  ${RECAST_SRC}/DetourCrowd/Include)
target_compile_options(web_recast PRIVATE -w)

# The levels of detail's simplifier, from Debian's meshoptimizer source package.
set(MESHOPT_SRC ${TENDAYS_WEB_DEPS}/src/meshoptimizer/src)
file(GLOB MESHOPT_SOURCES ${MESHOPT_SRC}/*.cpp)
add_library(web_meshopt STATIC ${MESHOPT_SOURCES})
target_include_directories(web_meshopt PUBLIC ${MESHOPT_SRC})
target_compile_options(web_meshopt PRIVATE -w)

set(SDL2_PREFIX ${TENDAYS_WEB_DEPS}/sdl2)

file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/engine/*.cpp ${CMAKE_SOURCE_DIR}/survival/*.cpp ${CMAKE_SOURCE_DIR}/frontend/*.cpp
  ${CMAKE_SOURCE_DIR}/player/*.cpp ${CMAKE_SOURCE_DIR}/creatures/*.cpp ${CMAKE_SOURCE_DIR}/story/*.cpp
  ${CMAKE_SOURCE_DIR}/training/*.cpp ${CMAKE_SOURCE_DIR}/monetization/*.cpp ${CMAKE_SOURCE_DIR}/diagnostics/*.cpp
  ${CMAKE_SOURCE_DIR}/bot/*.cpp)
# The desktop's HTTP transfer is libcurl's; the browser's is HttpFetch.cpp.
list(FILTER WEB_SOURCES EXCLUDE REGEX "/engine/platform/HttpCurl\\.cpp$")
# Sound: the window's OpenAL backend, over emscripten's built-in OpenAL (Web Audio). The page
# resumes every audio context on the first touch, click or key, as browsers ask.

add_library(web_game OBJECT ${WEB_SOURCES} ${CMAKE_SOURCE_DIR}/app/CommonOptions.cpp
  ${CMAKE_SOURCE_DIR}/app/SessionCommands.cpp)
target_include_directories(web_game BEFORE PUBLIC ${WEB_COMPAT})
target_include_directories(web_game PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/app)
target_include_directories(web_game SYSTEM PUBLIC ${SDL2_PREFIX}/include/SDL2 ${WEB_HEADERS} ${WEB_HEADERS}/stb)
target_link_libraries(web_game PUBLIC web_recast web_meshopt)
target_compile_definitions(web_game PUBLIC TENDAYS_CONTENT_DIR="/content" TENDAYS_WEB=1)

# The page's module: the game, the content and the pre-built meshes in one preloaded pack.
# (SHELL: keeps CMake from merging the repeated option into one.)
set(WEB_PACK_ARGS "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
# The UI's fonts, where the window looks for them on a desktop.
set(WEB_FONTS /usr/share/fonts/truetype/dejavu)
foreach(face DejaVuSans.ttf DejaVuSans-Bold.ttf)
  list(APPEND WEB_PACK_ARGS "SHELL:--preload-file ${WEB_FONTS}/${face}@${WEB_FONTS}/${face}")
endforeach()
if(TENDAYS_WEB_NAVPACK)
  list(APPEND WEB_PACK_ARGS "SHELL:--preload-file ${TENDAYS_WEB_NAVPACK}@/navcache")
endif()
set(WEB_LINK_OPTIONS
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=0
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sFETCH=1
  -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js -sMINIFY_HTML=0
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString -lopenal
 )
add_executable(tendays_web ${CMAKE_SOURCE_DIR}/web/WebMain.cpp ${CMAKE_SOURCE_DIR}/web/WebPlatform.cpp
  ${CMAKE_SOURCE_DIR}/web/PageProbe.cpp)
target_link_libraries(tendays_web PRIVATE web_game ${SDL2_PREFIX}/lib/libSDL2.a)
target_link_options(tendays_web PRIVATE ${WEB_LINK_OPTIONS} ${WEB_PACK_ARGS}
  --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html)
set_target_properties(tendays_web PROPERTIES OUTPUT_NAME index SUFFIX ".html"
  LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)

# Builds the navigation meshes of every scene under node, with this build's own code, so the
# pack's meshes have the keys the page computes.
add_executable(tendays_navpack ${CMAKE_SOURCE_DIR}/web/NavPack.cpp)
target_link_libraries(tendays_navpack PRIVATE web_game ${SDL2_PREFIX}/lib/libSDL2.a)
target_link_options(tendays_navpack PRIVATE -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
  -sNODERAWFS=1 -sFETCH=1 -sEXIT_RUNTIME=1)

# The stand-ins of web/compat against the standard's rules, run under node by make test-web.
add_executable(tendays_compat_test ${CMAKE_SOURCE_DIR}/tests/web/CompatTest.cpp)
target_include_directories(tendays_compat_test BEFORE PRIVATE ${WEB_COMPAT})
target_link_options(tendays_compat_test PRIVATE -sEXIT_RUNTIME=1)
