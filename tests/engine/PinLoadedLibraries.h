#pragma once

#include <dlfcn.h>
#include <link.h>

// The GL driver that a context loads is unloaded again when the last window closes, and the
// leak checker then reports the driver's own long-lived allocations as leaks of unknown origin.
// Keeping every library loaded at this point resident for the rest of the process leaves those
// allocations reachable, so the checker sees only what our code leaks.
inline void pinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] == '/') {
                // Takes a reference only to what is loaded already, and never gives it back.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}
