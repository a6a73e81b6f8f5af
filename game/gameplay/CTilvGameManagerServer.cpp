// The session manager's remote configuration and version check: the document
// fetched at start tunes the update prompt and the pacing of the review request.
#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/platform/CTilvCommonNative.h"
#include "game/settings/CTilvLocalize.h"
#include "game/settings/CTilvSaveData.h"

namespace {

// Review thresholds before any document has arrived, and for keys a document lacks.
constexpr int kReviewBoderBeforeDocument = 50;
constexpr int kReviewBoderDefault = 10;
// Starts between two update prompts for the same version.
constexpr int kVersionPromptSkips = 4;
// A version is a short string of digits and dots ("1.2.3"); the document may hold anything.
constexpr std::size_t kMaxVersionLength = 32;

// Reads one integer key and gives the fallback for a missing key, for another JSON type such as
// 3.0, "3" or true, and for a number outside the range of int. The caller never sees a truncated
// value.
int intValue(const nlohmann::json& doc, const char* key, int fallback) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_number_integer()) {
        return fallback;
    }
    // Unsigned first: read as signed, 18446744073709551615 would pass for -1.
    if (it->is_number_unsigned()) {
        // The library counts unsigned numbers as integers too, so both storage kinds get past the
        // type check above and each needs its own range test.
        const auto value = it->get<unsigned long long>();
        return value > static_cast<unsigned long long>(INT_MAX) ? fallback
                                                                : static_cast<int>(value);
    }
    const auto value = it->get<long long>();
    return value < INT_MIN || value > INT_MAX ? fallback : static_cast<int>(value);
}

// Only the length and the characters are checked, so an empty string and "1..2" both pass.
// versionNumber reads an empty string as 0.
bool isVersion(const std::string& text) {
    if (text.size() > kMaxVersionLength) {
        return false;
    }
    for (char c : text) {
        // The cast matters because isdigit is undefined for a negative char, which a byte above
        // 127 can be.
        if (c != '.' && !std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// A version string of the document; empty when missing, of another type or not a version
// (it is stored and logged, so nothing else gets in).
std::string versionValue(const nlohmann::json& doc, const char* key) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_string()) {
        return std::string();
    }
    // This refers to the string inside doc, without a copy. The copy is made on return, so the
    // result may outlive the document.
    const std::string& text = it->get_ref<const std::string&>();
    if (!isVersion(text)) {
        eng::logDebug(
            "remote configuration: \"%s\" is not a version of at most %zu digits and "
            "dots; ignored",
            key, kMaxVersionLength);
        return std::string();
    }
    return text;
}

// Accepts a null response or a response without a request and answers with an empty string, so the
// failure branch can log without checking first.
std::string addressOf(const eng::HttpResponse* response) {
    const eng::HttpRequest* request = response != nullptr ? response->getHttpRequest() : nullptr;
    return request != nullptr ? request->getUrl() : std::string();
}

}  // namespace

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // An empty pattern matches at every position, so the loop below would never end.
    if (from.empty()) {
        return text;
    }
    std::string::size_type at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // The search resumes behind the inserted text, so a replacement that contains the pattern
        // is not expanded again: "a" to "aa" turns "aba" into "aabaa".
        at += to.size();
    }
    return text;
}

// Puts back the values that hold until a document arrives. The cleared Android version reads as 0
// in checkVersionUp, so no update prompt can come from this state. The installed poll starter is
// kept.
void CTilvGameManager::resetServerValues() {
    for (int& option : m_option) {
        option = 0;
    }
    m_reviewCheckCountBoderFirst = kReviewBoderBeforeDocument;
    m_reviewCheckCountBoderSecond = kReviewBoderBeforeDocument;
    m_iOsAppleCheckVersion.clear();
    m_iOsVersion.clear();
    m_androidVersion.clear();
    m_iOsReviewTypeBgmLock = false;
    m_androidReviewTypeBgmLock = false;
    m_isServerFailed = false;
    m_isVersionUp = false;
}

int CTilvGameManager::versionNumber(const std::string& dotted) {
    const std::string digits = Replace(dotted, ".", "");
    long long value = 0;
    for (char c : digits) {
        // Parsing stops at the first character that is neither a digit nor a removed dot, so
        // "1.2b3" gives 12.
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            break;
        }
        // A version with absurdly many digits saturates instead of overflowing.
        value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
    }
    return static_cast<int>(value);
}

// A failed request leaves the configured values as they were and raises m_isServerFailed. Any
// other response overwrites all of them, with defaults where the body gives nothing usable. Both
// paths end in checkVersionUp, which must come after the fields are set because it reads
// m_androidVersion.
void CTilvGameManager::callbackServerResponse(eng::HttpClient* /*client*/,
                                              eng::HttpResponse* response) {
    if (response == nullptr || !response->isSucceeded()) {
        eng::logDebug("Failed");
        std::string reason = response != nullptr ? response->getError() : "no response";
        // A null response has already set a reason, so response is not null in here.
        if (reason.empty()) {
            reason = "HTTP status " + std::to_string(response->getStatusCode());
        }
        eng::logDebug("remote configuration %s: %s", addressOf(response).c_str(), reason.c_str());
        m_isServerFailed = true;
        checkVersionUp();
        return;
    }
    // The last argument turns exceptions off; a syntax error then shows up as a discarded value,
    // tested next.
    nlohmann::json doc = nlohmann::json::parse(response->getBody(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        eng::logDebug(
            "remote configuration %s: the body is not a JSON object; every key takes "
            "its default",
            addressOf(response).c_str());
        // With an empty object the reads below need no special case.
        doc = nlohmann::json::object();
    }
    for (int i = 0; i < 10; ++i) {
        char key[16];
        // The keys run from option00 to option09, two digits each.
        std::snprintf(key, sizeof key, "option%02d", i);
        m_option[i] = intValue(doc, key, 0);
    }
    // A document without these keys still changes the thresholds, from the 50 set by
    // resetServerValues to 10.
    m_reviewCheckCountBoderFirst = intValue(doc, "reviewCheckCountBoderFirst", kReviewBoderDefault);
    m_reviewCheckCountBoderSecond =
        intValue(doc, "reviewCheckCountBoderSecond", kReviewBoderDefault);
    m_iOsAppleCheckVersion = versionValue(doc, "iOsAppleCheckVersion");
    m_iOsVersion = versionValue(doc, "iOsVersion");
    m_androidVersion = versionValue(doc, "androidVersion");
    // The flag is a number in the document: 1 or more turns it on, while a JSON true is not an
    // integer and leaves it off.
    m_iOsReviewTypeBgmLock = intValue(doc, "iOsReviewTypeBgmLock", 0) > 0;
    m_androidReviewTypeBgmLock = intValue(doc, "androidReviewTypeBgmLock", 0) > 0;

    eng::logDebug("===== server ================");
    eng::logDebug("iOsAppleCheckVersion : %s", m_iOsAppleCheckVersion.c_str());
    eng::logDebug("iOsVersion : %s", m_iOsVersion.c_str());
    eng::logDebug("androidVersion : %s", m_androidVersion.c_str());
    eng::logDebug("iOsReviewTypeBgmLock : %d", m_iOsReviewTypeBgmLock ? 1 : 0);
    eng::logDebug("androidReviewTypeBgmLock : %d", m_androidReviewTypeBgmLock ? 1 : 0);
    eng::logDebug("m_reviewCheckCountBoderFirst : %d", m_reviewCheckCountBoderFirst);
    eng::logDebug("m_reviewCheckCountBoderSecond : %d", m_reviewCheckCountBoderSecond);
    eng::logDebug("===== server ================");
    checkVersionUp();
}

// Compares the running version with the Android version of the document and decides whether to
// prompt. The save data holds the version last prompted for and the number of checks since, so the
// pacing survives a restart.
void CTilvGameManager::checkVersionUp() {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    const std::string currentText = CTilvCommonNative::getVersionNo();
    const int current = versionNumber(currentText);
    eng::logDebug("currentVersion %s -> %d", currentText.c_str(), current);
    const int latest = versionNumber(m_androidVersion);
    eng::logDebug("latestVersion %s -> %d", m_androidVersion.c_str(), latest);
    // An older build stored whatever the document said: anything but a version counts as none.
    std::string savedText = save.getVersionCheckerLatestVersion();
    if (!isVersion(savedText)) {
        savedText.clear();
    }
    const int saved = versionNumber(savedText);
    eng::logDebug("appLatestVersionFromSaveData %s -> %d", savedText.c_str(), saved);

    // This also covers a failed first fetch, where latest is 0.
    if (current >= latest) {
        save.setVersionCheckerCount(0);
        return;
    }
    const int count = save.getVersionCheckerCount();
    // A version not yet prompted for prompts at once. For the same version the count restarts at
    // 0, five checks raise it to 5, and the sixth finds 5 > 4 and prompts again.
    if (latest != saved || count > kVersionPromptSkips) {
        save.setVersionCheckerLatestVersion(m_androidVersion);
        save.setVersionCheckerCount(0);
        // Set before the starter runs, so a poll can already see it. Without an installed starter
        // the flag alone records the result.
        m_isVersionUp = true;
        if (m_versionUpPollStarter) {
            m_versionUpPollStarter();
        }
    } else {
        save.setVersionCheckerCount(count + 1);
    }
}

// Copies the lock type and first threshold as they stand at the call; a document that arrives
// later does not change what was saved.
void CTilvGameManager::createFirstFlags() {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    save.setShareLockEnable(true);
    save.setReviewLockEnable(true);
    save.setReviewTypeBgmLock(m_androidReviewTypeBgmLock);
    save.setReviewEnable(false);
    save.setReviewCheckCount(m_reviewCheckCountBoderFirst);
}

bool CTilvGameManager::checkReviewBgmLock() const {
    if (!CTilvLocalize::isJapanese()) {
        return false;
    }
    const CTilvSaveData& save = CTilvSaveData::GetInstance();
    return !save.getReviewEnable() && save.getReviewTypeBgmLock();
}

// Counts down once per call and answers true when the count runs out. From 10, nine calls answer
// false and bring it to 1, and the tenth stores 0 and answers true. Further calls stay true until
// resetReviewCheckCount starts a new countdown.
bool CTilvGameManager::checkReviewCheckCount() {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    if (!CTilvLocalize::isJapanese() || save.getReviewEnable() || save.getReviewTypeBgmLock()) {
        return false;
    }
    const int count = save.getReviewCheckCount();
    if (count < 2) {
        save.setReviewCheckCount(0);
        return true;
    }
    save.setReviewCheckCount(count - 1);
    return false;
}

// Starts the next countdown from the second threshold, but only once the last one has reached 0,
// so a countdown still running is not lengthened.
void CTilvGameManager::resetReviewCheckCount() {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    if (CTilvLocalize::isJapanese() && !save.getReviewTypeBgmLock() &&
        save.getReviewCheckCount() <= 0) {
        save.setReviewCheckCount(m_reviewCheckCountBoderSecond);
    }
}

void CTilvGameManager::checkAppleReview(const std::string& /*text*/, bool /*a*/, bool /*b*/) {}
