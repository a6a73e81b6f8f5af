# The header-only libraries of the web build come from the build machine's Debian packages.
# Their folders cannot go on the include path as they are (/usr/include would bring the host's
# C library along), so the build tree gets a folder holding only them.
find_path(STB_INCLUDE_DIR stb_image.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(KOBETA_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(KOBETA_WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${KOBETA_WEB_HEADERS})
file(CREATE_LINK ${KOBETA_NLOHMANN_DIR}/nlohmann ${KOBETA_WEB_HEADERS}/nlohmann SYMBOLIC)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${KOBETA_WEB_HEADERS})

# Emscripten's OpenAL ships al.h and alc.h without the extension header. The engine's extension
# checks (loopback rendering, pausing a device) compile against the build machine's OpenAL headers,
# which declare the same 1.1 functions Emscripten implements, and find the extensions missing at
# run time.
find_path(KOBETA_OPENAL_DIR AL/alext.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(CREATE_LINK ${KOBETA_OPENAL_DIR}/AL ${KOBETA_WEB_HEADERS}/AL SYMBOLIC)

# Emscripten's compiler is clang, whose -Wall also warns of a node's init(args) hiding Node::init():
# every scene class is made that way on purpose (the engine's two-step creation).
target_compile_options(kobeta_tool_warnings INTERFACE -Wno-overloaded-virtual)
