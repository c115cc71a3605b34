# The browser build (the "web" preset): Debian's emscripten, whose own
# toolchain file this takes, with two settings of Debian's machines.
#
# emcc runs parts of itself under node and needs the JavaScript modules
# Debian keeps in /usr/share/nodejs (acorn among them), which a node not of
# Debian's own build (NodeSource's) does not search: every compile and link
# is started with NODE_PATH set.
#
# The programs of the build that run on this machine (the tests,
# zelvano-cli, the manual page's generator) run under node itself; emcmake
# would put "--experimental-wasm-threads" after it, which node 20 refuses.
set(ZELVANO_EMSCRIPTEN_ROOT "/usr/share/emscripten" CACHE PATH "Debian's emscripten")
include(${ZELVANO_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

find_program(ZELVANO_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZELVANO_NODE} CACHE FILEPATH "node, which runs the build's programs" FORCE)
set(CMAKE_C_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
