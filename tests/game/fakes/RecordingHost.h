#pragma once

#include <string>
#include <vector>

#include "game/platform/CTilvHostBridge.h"

// A host that registers every method the game calls, records each call with
// its arguments and answers a settable result. Unregisters everything when
// it goes away.
class RecordingHost {
public:
    struct Call {
        std::string className;
        std::string method;
        CTilvHostBridge::Args args;
    };

    RecordingHost();
    ~RecordingHost();
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    // Registers (or re-registers) one recording method answering `result`.
    void add(const std::string& className, const std::string& method, const std::string& signature,
             CTilvHostBridge::Value result = {});

    const std::vector<Call>& calls() const { return m_calls; }
    std::vector<Call> callsTo(const std::string& method) const;
    // The method names in call order.
    std::vector<std::string> methodNames() const;
    void clearCalls() { m_calls.clear(); }

private:
    std::vector<Call> m_calls;
};
