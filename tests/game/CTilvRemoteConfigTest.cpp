/*
 * Checks how the game manager turns a remote JSON document into settings, an update prompt and the
 * pacing of review requests. No network takes part: respond() plays one start by calling init()
 * and then handing a prepared response to callbackServerResponse(). Results are read from the
 * manager's public fields and from the saved data, which carries the prompt count and the last
 * prompted version from one start to the next. The manager is a singleton, so the fixture prepares
 * it before a test and unhooks itself afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Director.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/platform/CTilvHostBridge.h"
#include "game/settings/CTilvSaveData.h"
#include "tests/game/fakes/RecordingHost.h"
#include "tests/game/fakes/ServicesTestBase.h"

namespace {

using GM = CTilvGameManager;

// Gives the tests a host that reports installed version 1.2.3, the one document versions are
// compared with, and counts in m_pollStarts how often the manager starts the version-up poll.
class RemoteConfigTest : public ServicesTestBase {
protected:
    void SetUp() override {
        ServicesTestBase::SetUp();
        m_wasMuted = eng::setLogMuted(true);
        eng::Director::getInstance()->setVisibleRect(eng::Rect(0, 0, 320, 568));
        GM::GetInstance().init();
        // respond() runs init() again later, and the starter has to survive that, or m_pollStarts
        // would stay 0.
        GM::GetInstance().setVersionUpPollStarter([this] { ++m_pollStarts; });
        m_host.add(CTilvHostBridge::kActivityClass, "getVersionNo", "()Ljava/lang/String;",
                   std::string("1.2.3"));
    }
    void TearDown() override {
        // The lambda captured this fixture and the manager outlives it, so the starter must go
        // before the fixture is destroyed.
        GM::GetInstance().setVersionUpPollStarter(nullptr);
        eng::setLogMuted(m_wasMuted);
        eng::Director::getInstance()->reset();
        ServicesTestBase::TearDown();
    }
    // One start of the game that receives `body` (or fails when `ok` is false).
    void respond(const std::string& body, bool ok = true) {
        GM& gm = GM::GetInstance();
        // Leaves the saved data alone, which is what lets the prompt count grow over several
        // calls.
        gm.init();
        // Held until the callback has returned, since the response is built on the raw pointer.
        eng::RefPtr<eng::HttpRequest> request = eng::HttpRequest::create();
        eng::HttpResponse response(request.get());
        response.setSucceeded(ok);
        response.setStatusCode(ok ? 200 : 0);
        response.setBody(body);
        gm.callbackServerResponse(nullptr, &response);
    }

    RecordingHost m_host;
    int m_pollStarts = 0;
    bool m_wasMuted = false;
};

// The first sight of a version prompts and sets the count to 0. The next five starts with that
// version only raise it, from 1 to 5; the sixth prompts again and returns it to 0.
TEST_F(RemoteConfigTest, NewerVersionPromptsThenEverySixthStart) {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    const std::string doc = R"({"androidVersion": "1.2.4"})";
    respond(doc);
    EXPECT_TRUE(GM::GetInstance().m_isVersionUp);
    EXPECT_EQ(m_pollStarts, 1);
    EXPECT_EQ(save.getVersionCheckerLatestVersion(), "1.2.4");
    EXPECT_EQ(save.getVersionCheckerCount(), 0);
    for (int start = 1; start <= 5; ++start) {
        respond(doc);
        EXPECT_FALSE(GM::GetInstance().m_isVersionUp) << start;
        EXPECT_EQ(save.getVersionCheckerCount(), start);
    }
    respond(doc);
    EXPECT_TRUE(GM::GetInstance().m_isVersionUp);
    EXPECT_EQ(m_pollStarts, 2);
    EXPECT_EQ(save.getVersionCheckerCount(), 0);
    // A still newer version prompts at once, whatever the count.
    respond(doc);
    // The start just above left the count at 1, so this prompt can come only from the changed
    // version.
    respond(R"({"androidVersion": "1.2.5"})");
    EXPECT_TRUE(GM::GetInstance().m_isVersionUp);
    EXPECT_EQ(m_pollStarts, 3);
}

TEST_F(RemoteConfigTest, SameOrOlderVersionAndFailuresResetTheCount) {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    // A count other than 0 is planted before each response, so that the reset can be seen.
    save.setVersionCheckerCount(3);
    respond(R"({"androidVersion": "1.2.3"})");
    EXPECT_EQ(save.getVersionCheckerCount(), 0);
    save.setVersionCheckerCount(3);
    respond("", false);
    EXPECT_TRUE(GM::GetInstance().m_isServerFailed);
    EXPECT_EQ(save.getVersionCheckerCount(), 0);
    // A failed request selects 50 here, whereas a document that arrives without this key gives 10,
    // as the next test shows.
    EXPECT_EQ(GM::GetInstance().m_reviewCheckCountBoderFirst, 50);
    EXPECT_EQ(m_pollStarts, 0);
}

// Defaults apply key by key: option03 fills m_option[3] alone, and the first border stays at 10
// although the second is given.
TEST_F(RemoteConfigTest, DocumentValuesDefaultsAndBadBodies) {
    GM& gm = GM::GetInstance();
    respond(R"({"option03": 7, "reviewCheckCountBoderSecond": 4, "androidReviewTypeBgmLock": 1,
               "iOsVersion": "9.9"})");
    EXPECT_EQ(gm.m_option[3], 7);
    EXPECT_EQ(gm.m_option[0], 0);
    EXPECT_EQ(gm.m_reviewCheckCountBoderFirst, 10);
    EXPECT_EQ(gm.m_reviewCheckCountBoderSecond, 4);
    EXPECT_TRUE(gm.m_androidReviewTypeBgmLock);
    EXPECT_EQ(gm.m_iOsVersion, "9.9");
    // Truncated, not JSON, not an object, or values of the wrong type: defaults.
    for (const char* body : {R"({"androidVersion": "1.3)", "<html>", "[1,2]", "",
                             R"({"androidVersion": 200, "reviewCheckCountBoderFirst": "x",
                                 "androidReviewTypeBgmLock": true})"}) {
        // These bodies arrive with success, so they end at the default 10 and not at the 50 of a
        // failed request. In the last one the JSON is valid but the types are not: a number as
        // version, text as border, and true where the lock expects a number.
        respond(body);
        EXPECT_EQ(gm.m_reviewCheckCountBoderFirst, 10) << body;
        EXPECT_EQ(gm.m_androidVersion, "") << body;
        EXPECT_FALSE(gm.m_androidReviewTypeBgmLock) << body;
        EXPECT_FALSE(gm.m_isVersionUp) << body;
    }
}

// What a document can put into the game is bounded: numbers to the int range (unsigned ones
// too), versions to short strings of digits and dots, and nothing else reaches the saved data.
TEST_F(RemoteConfigTest, OutOfRangeNumbersAndNonVersionsAreIgnored) {
    GM& gm = GM::GetInstance();
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    struct Case {
        const char* name;
        std::string body;
    };
    // 18446744073709551615 is the unsigned 64-bit maximum and would typically become -1 if cut
    // down to int; 2147483648 and -2147483649 lie one past either end of int. For the long
    // versions, two raw strings enclose the repeated digit to form the document. 33 characters is
    // one more than the limit of 32.
    const Case cases[] = {
        {"unsigned 64-bit maximum", R"({"option00": 18446744073709551615,
             "reviewCheckCountBoderFirst": 18446744073709551615, "androidReviewTypeBgmLock":
             18446744073709551615})"},
        {"just above int",
         R"({"option00": 2147483648, "reviewCheckCountBoderFirst": -2147483649})"},
        {"100,000 digits", R"({"androidVersion": ")" + std::string(100000, '9') + R"("})"},
        {"letters", R"({"androidVersion": "9.9.9-beta", "iOsVersion": "<b>9</b>"})"},
        {"33 characters", R"({"androidVersion": ")" + std::string(33, '9') + R"("})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        respond(c.body);
        EXPECT_EQ(gm.m_option[0], 0);
        EXPECT_EQ(gm.m_reviewCheckCountBoderFirst, 10);
        EXPECT_FALSE(gm.m_androidReviewTypeBgmLock);
        EXPECT_EQ(gm.m_androidVersion, "");
        EXPECT_EQ(gm.m_iOsVersion, "");
        EXPECT_FALSE(gm.m_isVersionUp);
        // A rejected version must not be remembered as prompted, so this stays empty through the
        // whole loop.
        EXPECT_EQ(save.getVersionCheckerLatestVersion(), "");
    }
    // The longest version allowed still prompts and is stored as it came.
    const std::string longest(32, '9');
    respond(R"({"androidVersion": ")" + longest + R"("})");
    EXPECT_TRUE(gm.m_isVersionUp);
    EXPECT_EQ(save.getVersionCheckerLatestVersion(), longest);
    // A non-version an older build stored counts as none: the same newer version prompts.
    save.setVersionCheckerLatestVersion(std::string(1000, '7'));
    // From 1 the next repeat is several starts away, so the prompt below cannot come from the
    // count.
    save.setVersionCheckerCount(1);
    respond(R"({"androidVersion": "1.2.4"})");
    EXPECT_TRUE(gm.m_isVersionUp);
    EXPECT_EQ(save.getVersionCheckerLatestVersion(), "1.2.4");
}

// Every failure keeps the design's one word and adds a debug line with the address and why.
TEST_F(RemoteConfigTest, FailuresLogTheAddressAndTheReason) {
    // SetUp() muted the log, so it has to be opened here; verbose output is needed for the line
    // with the address.
    eng::setLogMuted(false);
    const bool wasVerbose = eng::setLogVerbose(true);
    struct Case {
        int status;
        std::string error;
        std::string reason;
    };
    // The response's own error text is the reason when there is one. With an empty error the
    // reason is built from the status, as for 500.
    const Case cases[] = {
        {0, "Connection refused", "Connection refused"},
        {404, "HTTP status 404", "HTTP status 404"},
        {500, "", "HTTP status 500"},
    };
    for (const Case& c : cases) {
        GM::GetInstance().init();
        eng::RefPtr<eng::HttpRequest> request = eng::HttpRequest::create();
        request->setUrl("http://127.0.0.1:9/kx003.json");
        eng::HttpResponse response(request.get());
        response.setStatusCode(c.status);
        response.setError(c.error);
        ::testing::internal::CaptureStderr();
        GM::GetInstance().callbackServerResponse(nullptr, &response);
        const std::string logged = ::testing::internal::GetCapturedStderr();
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // output begins with the word.
        EXPECT_EQ(logged.rfind("Failed\n", 0), 0u) << logged;
        EXPECT_NE(
            logged.find("remote configuration http://127.0.0.1:9/kx003.json: " + c.reason + "\n"),
            std::string::npos)
            << logged;
    }
    eng::setLogVerbose(wasVerbose);
    eng::setLogMuted(true);
}

// versionNumber() drops the dots and reads one integer: 1.2.3 becomes 123 and 2.0 becomes 20.
// Reading ends at the first other character, so 1.2rc gives 12 and beta gives 0, and a value too
// large is held at the int maximum.
TEST_F(RemoteConfigTest, VersionNumbersAndReplace) {
    EXPECT_EQ(GM::versionNumber("1.2.3"), 123);
    EXPECT_EQ(GM::versionNumber("1.10"), 110);
    EXPECT_EQ(GM::versionNumber("2.0"), 20);
    EXPECT_EQ(GM::versionNumber(""), 0);
    EXPECT_EQ(GM::versionNumber("beta"), 0);
    EXPECT_EQ(GM::versionNumber("1.2rc"), 12);
    EXPECT_EQ(GM::versionNumber("99999999999999999999"), 2147483647);
    EXPECT_EQ(Replace("a.b.c", ".", ""), "abc");
    // Replacement runs left to right without overlap: the first two letters become b and the last
    // a stays. Inserted text is not searched again, otherwise replacing x by xx would not end.
    EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(Replace("x", "x", "xx"), "xx");
}

TEST_F(RemoteConfigTest, ReviewPacingForJapanesePlayersOnly) {
    GM& gm = GM::GetInstance();
    respond(R"({"reviewCheckCountBoderFirst": 3, "reviewCheckCountBoderSecond": 2})");
    // Has to follow respond(), because it seeds the saved counter from the document's first
    // border, here 3. It also turns ReviewEnable off, which a store without that key reports as
    // true and which would stop the requests.
    gm.createFirstFlags();
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    EXPECT_TRUE(save.getShareLockEnable());
    EXPECT_FALSE(save.getReviewEnable());
    // Does not touch the counter: the Japanese calls below still count down from 3.
    EXPECT_FALSE(gm.checkReviewCheckCount()) << "English players are never asked";
    EXPECT_FALSE(gm.checkReviewBgmLock());

    setLanguage(eng::LanguageType::JAPANESE);
    EXPECT_FALSE(gm.checkReviewCheckCount());  // 3 -> 2
    EXPECT_FALSE(gm.checkReviewCheckCount());  // 2 -> 1
    EXPECT_TRUE(gm.checkReviewCheckCount());   // below 2: ask, 0
    EXPECT_EQ(save.getReviewCheckCount(), 0);
    // Starts the next round from the second border, 2, so one quiet call comes before the next
    // request.
    gm.resetReviewCheckCount();  // declined
    EXPECT_EQ(save.getReviewCheckCount(), 2);
    EXPECT_FALSE(gm.checkReviewCheckCount());
    EXPECT_TRUE(gm.checkReviewCheckCount());
    save.setReviewEnable(true);  // went to the review page
    EXPECT_FALSE(gm.checkReviewCheckCount());
}

TEST_F(RemoteConfigTest, MusicLockFollowsTheDocumentUntilReviewed) {
    GM& gm = GM::GetInstance();
    setLanguage(eng::LanguageType::JAPANESE);
    respond(R"({"androidReviewTypeBgmLock": 1})");
    gm.createFirstFlags();
    EXPECT_TRUE(gm.checkReviewBgmLock());
    EXPECT_FALSE(gm.checkReviewCheckCount()) << "the music lock replaces the request";
    // Ends the lock at once, with no new document and no further start.
    CTilvSaveData::GetInstance().setReviewEnable(true);
    EXPECT_FALSE(gm.checkReviewBgmLock());
}

}  // namespace
