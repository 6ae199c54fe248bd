# The web build (cmake/emscripten.cmake): the options every target gets, the
# programs' entry, and the page's module.
#
# Every program and test program is a node program: one .js file with the
# wasm inside (-sSINGLE_FILE: no fetch of a .wasm beside it, which node's
# loader gets wrong), the real file system (NODERAWFS), the exit status as
# node's.  The page's module, veltrasond-web.js, is the same program built as
# a module for a page's Web Worker (and node, which tests it): files in
# memory, run by the host through web/modulo.js as often as it likes.
#
# C++ exceptions are WebAssembly's own (-fwasm-exceptions): the program ends
# every failure with one, and JavaScript-emulated ones would slow every call.
# VS_FP_SEM_FLAGS: no exception flags, the watched reals check themselves
# (src/fp/real.hpp).
add_compile_definitions(VS_FP_SEM_FLAGS)
add_compile_options(-fwasm-exceptions
  "SHELL:-include ${PROJECT_SOURCE_DIR}/src/base/biblioteca_web.hpp")
# No debug information in the .js files: a fifth of the size, and node
# loads them faster.
add_link_options(-g0 -fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sABORTING_MALLOC=0 -sMAXIMUM_MEMORY=4GB -sSINGLE_FILE=1)
string(APPEND CMAKE_EXE_LINKER_FLAGS " -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1")
# emcc's optimising link step needs acorn (cmake/emscripten.cmake).
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=${VS_NODE_PATH}")

# Every program's main routine is renamed, and the web build's main
# (src/platform/web_entrada.cpp) runs it and returns the exit status of a
# failed run too.  web/comum.js calls it with the arguments' bytes as they
# are; web/programa.js does that for a program run by node.
add_library(vs_web_entrada OBJECT src/platform/web_entrada.cpp)
target_include_directories(vs_web_entrada PRIVATE src)
set(VS_WEB_JS_COMUM "${PROJECT_SOURCE_DIR}/web/comum.js")
function(veltrasond_entrada_web alvo)
  target_compile_definitions(${alvo} PRIVATE main=vs_principal_web)
  target_sources(${alvo} PRIVATE $<TARGET_OBJECTS:vs_web_entrada>)
  target_link_options(${alvo} PRIVATE "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free]"
    -sINVOKE_RUN=0 "SHELL:--post-js ${VS_WEB_JS_COMUM}")
  set_property(TARGET ${alvo} APPEND PROPERTY LINK_DEPENDS ${VS_WEB_JS_COMUM})
endfunction()
function(veltrasond_programa_node alvo)
  veltrasond_entrada_web(${alvo})
  target_link_options(${alvo} PRIVATE "SHELL:--post-js ${PROJECT_SOURCE_DIR}/web/programa.js")
  set_property(TARGET ${alvo} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/programa.js)
endfunction()

# A page's module (after the program's libraries are defined): the program
# ALVO's main routine src/ALVO.cpp on the library BIBLIOTECA, built as
# ALVO-web.js whose factory EXPORTA(opcoes) resolves to an instance whose
# executa(arquivos, opcoes) runs one case (web/README.md).  The program is
# VeltrasondModulo; the studies' are VeltrasondConvergenciaModulo and
# VeltrasondVarreduraModulo.
function(veltrasond_modulo_web alvo biblioteca exporta)
  add_executable(${alvo}-web src/${alvo}.cpp)
  target_link_libraries(${alvo}-web PRIVATE ${biblioteca})
  target_compile_definitions(${alvo}-web PRIVATE VS_VERSAO="${PROJECT_VERSION}")
  veltrasond_entrada_web(${alvo}-web)
  target_link_options(${alvo}-web PRIVATE
    -sENVIRONMENT=web,worker,node -sNODERAWFS=0 -sEXIT_RUNTIME=0 -sMODULARIZE=1
    -sEXPORT_NAME=${exporta} -sFORCE_FILESYSTEM=1 "-sEXPORTED_RUNTIME_METHODS=[FS]"
    "SHELL:--post-js ${PROJECT_SOURCE_DIR}/web/modulo.js")
  set_property(TARGET ${alvo}-web APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/modulo.js)
  set_target_properties(${alvo}-web PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/web")
endfunction()
