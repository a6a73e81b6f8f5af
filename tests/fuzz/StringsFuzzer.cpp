// The strings-file reader: any bytes give a table and at most one problem line, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/settings/CTilvLocalize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const CTilvLocalize::Table table = CTilvLocalize::parseStrings(bytes, &problem);
    for (const auto& entry : table) {
        // A key comes from one line, and no "<br>" survives in a value.
        if (entry.first.find('\n') != std::string::npos ||
            entry.second.find("<br>") != std::string::npos) {
            std::abort();
        }
    }
    // The problem is a short description, never the file's bytes echoed back.
    if (problem.size() > 200) {
        std::abort();
    }
    return 0;
}
