# The browser build (the "web" preset, cmake/toolchain-emscripten.cmake):
# every program is WebAssembly with emscripten's JavaScript around it.
#
# C++ exceptions are emscripten's JavaScript-based ones: the page's modal
# boxes suspend the handler that opened them (Asyncify,
# platform/vcl/web/dialogs.cpp), which WebAssembly's own exceptions cannot
# be suspended through in Debian's emscripten 3.1.6.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# A program of the build that runs on this machine under node: the tests,
# zelvano-cli and the manual page's generator. Files are the machine's own
# (NODERAWFS: the standard streams, /dev/full, the test folders); the
# WebAssembly is compiled synchronously, since emscripten 3.1.6's loader
# would fetch() it by its path, which node 20 refuses; the program's memory
# grows as a long batch line needs, and its exit status is main's.
function(zelvano_runs_under_node target)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0
    -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
endfunction()
