# Building the program for WebAssembly with Debian's emscripten (package
# emscripten), run by node for the tests and by the browser page:
#   cmake -S . -B build-web --toolchain cmake/emscripten.cmake
#   cmake --build build-web -j2
# Debian's own emscripten toolchain file does the compiler set-up; this one
# adds what the build needs around it:
#   - programs and test programs run under node (CMAKE_CROSSCOMPILING_EMULATOR),
#     so that ctest and GoogleTest's test discovery work; emcmake would set
#     "node --experimental-wasm-threads", which newer node refuses;
#   - emcc's optimising link step loads acorn, which Debian installs as a
#     node module in /usr/share/nodejs: NODE_PATH points there (the main
#     CMakeLists.txt puts it before every link).
set(VS_EMSCRIPTEN_TOOLCHAIN /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
    CACHE FILEPATH "Debian's emscripten toolchain file")
include(${VS_EMSCRIPTEN_TOOLCHAIN})

find_program(VS_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VS_NODE})
set(VS_NODE_PATH /usr/share/nodejs CACHE PATH "Where node finds the modules emcc needs (acorn)")
