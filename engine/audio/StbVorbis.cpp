// The stb_vorbis decoder itself, compiled once for the engine with its default
// options (other users of the decoder in this repository compile the same
// set, so a program linking both resolves each symbol from one of them).
// Third-party code: its warnings are silenced here only.
#pragma GCC diagnostic push
#ifdef __clang__
// The web build's compiler knows some of GCC's groups below by other names.
#pragma GCC diagnostic ignored "-Wunknown-warning-option"
#endif
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#if !defined(__clang__)  // gcc's alone; clang would warn of the unknown group
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <stb_vorbis.h>
#pragma GCC diagnostic pop
