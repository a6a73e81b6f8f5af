#include "tests/fuzz/FuzzScratch.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

const std::string& FuzzScratch::folder() {
    // Never destroyed: the clean-up at exit still needs it.
    static const std::string* path = [] {
        // Memory, where there is such a folder: the saved-data store syncs every write.
        const char* base = std::getenv("TMPDIR");
        std::error_code error;
        const std::string root = base != nullptr && *base != '\0'                   ? base
                                 : std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm"
                                                                                    : "/tmp";
        std::string pattern = root + "/kobeta-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        // The folder goes with the process, whichever way libFuzzer ends it.
        std::atexit([] { std::filesystem::remove_all(folder()); });
        return new std::string(pattern);
    }();
    return *path;
}

std::string FuzzScratch::write(const std::string& name, const std::string& bytes) {
    const std::string path = folder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void FuzzScratch::clear() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
}
