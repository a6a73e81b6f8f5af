/*
 * Keeps a table of callables keyed by class name, method name and signature, and runs the one a
 * call names. Registration checks that the signature is well formed; after that only an exact
 * match of all three strings finds the entry. The call templates in the header derive the
 * signature from the C++ argument types, so that match is also what guarantees a method the
 * argument count and types it expects.
 */
#include "game/platform/CTilvHostBridge.h"

#include <cstring>

#include "engine/core/Log.h"

namespace {

// True when `signature` is "(" + argument codes + ")" + a result code, built only
// from the types the game passes.
bool isWellFormedSignature(const std::string& signature) {
    static constexpr const char* kString = "Ljava/lang/String;";
    const std::size_t stringLength = std::strlen(kString);
    if (signature.size() < 3 || signature.front() != '(') {
        return false;
    }
    std::size_t i = 1;
    // Moves i past one type code, or leaves it in place and fails. For "(Ljava/lang/String;I)V", i
    // goes from 1 to 19 past the string, to 20 past I, to 21 past the bracket and to 22 past V,
    // which is the size.
    auto readType = [&](bool allowVoid) {
        if (i >= signature.size()) {
            return false;
        }
        const char c = signature[i];
        if (c == 'I' || c == 'Z' || (allowVoid && c == 'V')) {
            ++i;
            return true;
        }
        if (signature.compare(i, stringLength, kString) == 0) {
            i += stringLength;
            return true;
        }
        return false;
    };
    while (i < signature.size() && signature[i] != ')') {
        if (!readType(false)) {
            return false;
        }
    }
    if (i >= signature.size()) {
        return false;
    }
    ++i;  // ')'
    // V is accepted only here, as a result, and nothing may follow it: "()VV" is refused.
    return readType(true) && i == signature.size();
}

}  // namespace

CTilvHostBridge& CTilvHostBridge::GetInstance() {
    static CTilvHostBridge bridge;
    return bridge;
}

CTilvHostBridge::~CTilvHostBridge() = default;

bool CTilvHostBridge::registerMethod(const std::string& className, const std::string& methodName,
                                     const std::string& signature, Method method) {
    // An empty std::function is refused here because calling it later would throw.
    if (!isWellFormedSignature(signature) || !method) {
        eng::log("host bridge: refused %s.%s with signature \"%s\"", className.c_str(),
                 methodName.c_str(), signature.c_str());
        return false;
    }
    m_methods[Key(className, methodName, signature)] = std::move(method);
    return true;
}

void CTilvHostBridge::unregisterMethod(const std::string& className, const std::string& methodName,
                                       const std::string& signature) {
    m_methods.erase(Key(className, methodName, signature));
}

void CTilvHostBridge::unregisterAll() {
    m_methods.clear();
}

bool CTilvHostBridge::hasMethod(const std::string& className, const std::string& methodName,
                                const std::string& signature) const {
    return m_methods.count(Key(className, methodName, signature)) != 0;
}

bool CTilvHostBridge::invoke(const std::string& className, const std::string& methodName,
                             const std::string& signature, const Args& args, Value& result) {
    auto it = m_methods.find(Key(className, methodName, signature));
    if (it == m_methods.end()) {
        return false;
    }
    // A copy, so a method that unregisters itself while running stays alive.
    Method method = it->second;
    result = method(args);
    return true;
}
