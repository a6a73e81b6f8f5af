/*
 * Plays the Java side of the host bridge for tests. The constructor walks a table of class,
 * method, signature and default result and registers one handler per row; a handler notes the call
 * in m_calls and then gives its stored answer. Tests read the calls back in the order the game
 * made them, and call add to change an answer.
 */
#include "tests/game/fakes/RecordingHost.h"

namespace {

// One row of the contract. A result of {} is a default-constructed Value and goes with the methods
// that return void.
struct Entry {
    const char* className;
    const char* method;
    const char* signature;
    CTilvHostBridge::Value result;
};

// Signatures are in JNI form: parameter types in brackets, then the return type, so (IZ)V takes an
// int and a boolean and returns nothing. The two show rows share class and name and differ only in
// the signature, which is why each registration carries it.
const std::vector<Entry>& contract() {
    using B = CTilvHostBridge;
    static const std::vector<Entry> entries = {
        {B::kActivityClass, "openUrl", "(Ljava/lang/String;)V", {}},
        {B::kActivityClass, "showLocalNotification", "(Ljava/lang/String;II)V", {}},
        {B::kActivityClass, "cancelLocalNotification", "(I)V", {}},
        {B::kActivityClass, "postShare", "(Ljava/lang/String;)V", {}},
        {B::kActivityClass, "setShareSuccess", "(I)V", {}},
        {B::kActivityClass, "getShareSuccess", "()I", 0},
        {B::kActivityClass, "sendScreen", "(Ljava/lang/String;)V", {}},
        {B::kActivityClass,
         "sendEvent",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
         {}},
        {B::kActivityClass, "setPlusOneButton", "()V", {}},
        {B::kActivityClass, "deletePlusOneButton", "()V", {}},
        {B::kActivityClass, "setPlusOneSuccess", "(I)V", {}},
        {B::kActivityClass, "getPlusOneSuccess", "()I", 0},
        {B::kActivityClass, "getVersionNo", "()Ljava/lang/String;", std::string("1.0.0")},
        {B::kActivityClass, "setLocalizeJapanese", "(I)V", {}},
        {B::kActivityClass, "setModalVersionUp", "()V", {}},
        {B::kActivityClass, "presentRanking", "()V", {}},
        {B::kActivityClass, "sendRanking", "(I)V", {}},
        {B::kActivityClass, "getRank", "()I", 0},
        {B::kActivityClass, "resetRank", "()V", {}},
        {B::kActivityClass, "checkRank", "()V", {}},
        {B::kAdNativeClass, "showAdView", "()V", {}},
        {B::kAdNativeClass, "hideAdView", "()V", {}},
        {B::kAdNativeClass, "loadInterstitialAd", "()V", {}},
        {B::kAdNativeClass, "showInterstitialAd", "()V", {}},
        {B::kAdNativeClass, "showMiddleBanner", "()V", {}},
        {B::kAdNativeClass, "hideMiddleBanner", "()V", {}},
        {B::kAdNativeClass, "showWallAd", "()V", {}},
        {B::kAdNativeClass, "IsInterstitialAdNoFill", "()I", 0},
        {B::kPushSdkClass, "initialize", "(ILjava/lang/String;IZ)V", {}},
        {B::kPushSdkClass, "register", "(Ljava/lang/String;)V", {}},
        {B::kPushSdkClass, "sendDeviceTags", "()V", {}},
        {B::kPushSdkClass, "setTag", "(Ljava/lang/String;Ljava/lang/String;)V", {}},
        {B::kAdSdkClass,
         "registerSpotFullScreen",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {}},
        {B::kAdSdkClass,
         "registerSpotInline",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {}},
        {B::kAdSdkClass, "show", "(Ljava/lang/String;)V", {}},
        {B::kAdSdkClass, "show", "(Ljava/lang/String;III)I", 7},
        {B::kAdSdkClass, "setVisibility", "(IZ)V", {}},
    };
    return entries;
}

}  // namespace

RecordingHost::RecordingHost() {
    for (const auto& entry : contract()) {
        add(entry.className, entry.method, entry.signature, entry.result);
    }
}

// The handlers capture this, so one left in the bridge would write to a destroyed m_calls. The
// bridge is a singleton and is emptied as a whole, with anything a test registered there itself.
RecordingHost::~RecordingHost() {
    CTilvHostBridge::GetInstance().unregisterAll();
}

void RecordingHost::add(const std::string& className, const std::string& method,
                        const std::string& signature, CTilvHostBridge::Value result) {
    // The names and the result are captured by value and outlive the caller's arguments. The
    // signature is not recorded: calls to both show methods appear under one name and differ in
    // their args.
    CTilvHostBridge::GetInstance().registerMethod(
        className, method, signature,
        [this, className, method, result](const CTilvHostBridge::Args& args) {
            m_calls.push_back({className, method, args});
            return result;
        });
}

// Matches the method name alone, whatever the class. The result holds copies, so it stays usable
// after clearCalls.
std::vector<RecordingHost::Call> RecordingHost::callsTo(const std::string& method) const {
    std::vector<Call> matching;
    for (const auto& call : m_calls) {
        if (call.method == method) {
            matching.push_back(call);
        }
    }
    return matching;
}

std::vector<std::string> RecordingHost::methodNames() const {
    std::vector<std::string> names;
    for (const auto& call : m_calls) {
        names.push_back(call.method);
    }
    return names;
}
