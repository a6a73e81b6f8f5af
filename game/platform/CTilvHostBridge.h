#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

// The doorway to the host application's static methods. A method is looked up
// by class, name and JNI-style signature; one that no host has registered makes
// the call a no-op and getters answer their fallbacks. Desktop and web hosts
// register what their platform offers; tests register recording fakes.
//
// Signatures use the JNI letters for the types the game passes:
// I (int), Z (bool), Ljava/lang/String; (string) and V (no result),
// for example "(Ljava/lang/String;II)V".
class CTilvHostBridge {
public:
    using Value = std::variant<std::monostate, bool, int, std::string>;
    using Args = std::vector<Value>;
    using Method = std::function<Value(const Args&)>;

    // Host classes the game calls.
    static constexpr const char* kActivityClass = "KobetaActivity";
    static constexpr const char* kAdNativeClass = "CTilvAdNative";
    static constexpr const char* kPushSdkClass = "KobetaPushSdk";
    static constexpr const char* kAdSdkClass = "KobetaAdSdk";

    static CTilvHostBridge& GetInstance();
    virtual ~CTilvHostBridge();

    // Registers (or replaces) a method. The bridge checks every call's arguments
    // against the signature before calling, so `method` may read them with
    // std::get. A malformed signature is refused (false, logged).
    bool registerMethod(const std::string& className, const std::string& methodName,
                        const std::string& signature, Method method);
    void unregisterMethod(const std::string& className, const std::string& methodName,
                          const std::string& signature);
    void unregisterAll();
    bool hasMethod(const std::string& className, const std::string& methodName,
                   const std::string& signature) const;

    // The signature of a call with these argument types and result.
    template <typename R, typename... A>
    static std::string signatureOf() {
        std::string sig = "(";
        (sig.append(typeCode<A>()), ...);
        sig += ")";
        if constexpr (std::is_void_v<R>) {
            sig += "V";
        } else {
            sig += typeCode<R>();
        }
        return sig;
    }

    // Calls a method without a result; true when it was found.
    template <typename... A>
    bool callVoid(const char* className, const char* methodName, const A&... args) {
        Value result;
        return invoke(className, methodName, signatureOf<void, A...>(), {toValue(args)...}, result);
    }
    template <typename... A>
    int callInt(const char* className, const char* methodName, int fallback, const A&... args) {
        return callTyped<int>(className, methodName, fallback, args...);
    }
    template <typename... A>
    bool callBool(const char* className, const char* methodName, bool fallback, const A&... args) {
        return callTyped<bool>(className, methodName, fallback, args...);
    }
    template <typename... A>
    std::string callString(const char* className, const char* methodName, const A&... args) {
        return callTyped<std::string>(className, methodName, std::string(), args...);
    }

private:
    CTilvHostBridge() = default;

    template <typename T>
    static const char* typeCode() {
        using U = std::decay_t<T>;
        if constexpr (std::is_same_v<U, bool>) {
            return "Z";
        } else if constexpr (std::is_same_v<U, int>) {
            return "I";
        } else {
            static_assert(std::is_same_v<U, std::string> || std::is_same_v<U, const char*> ||
                              std::is_same_v<U, char*>,
                          "host calls pass bool, int or strings");
            return "Ljava/lang/String;";
        }
    }
    template <typename T>
    static Value toValue(const T& v) {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int>) {
            return Value(v);
        } else {
            return Value(std::string(v));
        }
    }
    template <typename R, typename... A>
    R callTyped(const char* className, const char* methodName, R fallback, const A&... args) {
        Value result;
        if (!invoke(className, methodName, signatureOf<R, A...>(), {toValue(args)...}, result)) {
            return fallback;
        }
        const R* typed = std::get_if<R>(&result);
        return typed != nullptr ? *typed : fallback;
    }

    bool invoke(const std::string& className, const std::string& methodName,
                const std::string& signature, const Args& args, Value& result);

    using Key = std::tuple<std::string, std::string, std::string>;
    std::map<Key, Method> m_methods;
};
