// The replay script reader: any text is a script or one short error line, never a crash, and
// every command it accepts has a time a run can reach.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/harness/ReplayScript.h"

namespace {
// The error names the line and quotes a short excerpt of it, whatever the line's length.
constexpr std::size_t kMaxErrorBytes = 600;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReplayScript script;
    std::string error;
    if (!script.parse(std::string(reinterpret_cast<const char*>(data), size), error)) {
        if (error.empty() || error.size() > kMaxErrorBytes) {
            std::abort();
        }
        for (const char c : error) {
            // Quoted bytes are escaped: nothing raw reaches the terminal.
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte >= 0x7f) {
                std::abort();
            }
        }
        return 0;
    }
    double previous = 0.0;
    for (const ReplayScript::Command& c : script.getCommands()) {
        if (!std::isfinite(c.time) || c.time < previous || c.time > ReplayScript::kMaxTime) {
            std::abort();
        }
        previous = c.time;
    }
    while (!script.isFinished()) {
        (void)script.takeDue(ReplayScript::kMaxTime);
    }
    return 0;
}
