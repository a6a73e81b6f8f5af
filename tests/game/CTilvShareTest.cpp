/*
 * Checks the text that a share post hands to the host: a slogan, the caller's text, both store
 * links and one promotion link. The fixture writes a small English string table with six slogans,
 * and the tests seed the shared random generator so that the starting slogan can be worked out.
 * The seed has to be set before the first post, because that is when the draw is taken.
 */
#include "game/platform/CTilvShare.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Rand48.h"
#include "game/app/BuildConfig.h"
#include "tests/game/fakes/RecordingHost.h"
#include "tests/game/fakes/ServicesTestBase.h"

namespace {

class CTilvShareTest : public ServicesTestBase {
protected:
    void SetUp() override {
        ServicesTestBase::SetUp();
        std::string strings;
        for (int i = 0; i < 6; ++i) {
            strings += "\"share_message0" + std::to_string(i) + "\" = \"slogan " +
                       std::to_string(i) + "\";\n";
        }
        writeStrings("en.lproj", strings);
    }
};

TEST_F(CTilvShareTest, SevenPostsRotateSlogansAndLinks) {
    eng::Rand48::shared().seed48(3);
    // A second generator with the same seed foretells the draw that post() will take, without
    // using up a number from the shared one.
    const int first = static_cast<int>(eng::Rand48(3).next() % 6);
    RecordingHost host;
    for (int i = 0; i < 7; ++i) {
        CTilvShare::post("Stage 1-2 Score " + std::to_string(i));
    }
    const auto posts = host.callsTo("postShare");
    ASSERT_EQ(posts.size(), 7u);
    const char* links[] = {BuildConfig::kPromoUrlShortVideo, BuildConfig::kPromoUrlVideo,
                           BuildConfig::kPromoUrlReview};
    std::set<std::string> slogans;
    for (int i = 0; i < 7; ++i) {
        // Only the start is random; after that the slogans advance by one and wrap at six. With
        // first = 4 the posts use 4, 5, 0, 1, 2, 3, 4, while the links repeat after three, so
        // posts 0, 3 and 6 share one.
        const std::string slogan = "slogan " + std::to_string((first + i) % 6);
        const std::string expected = slogan + "\nStage 1-2 Score " + std::to_string(i) +
                                     "\nandroid:" + BuildConfig::kStoreUrlAndroid +
                                     "\niOS:" + BuildConfig::kStoreUrlIos + "\n" + links[i % 3] +
                                     "\n";
        EXPECT_EQ(std::get<std::string>(posts[i].args[0]), expected) << "post " << i;
        slogans.insert(slogan);
    }
    EXPECT_EQ(slogans.size(), 6u);
    // The share state goes to pending before every post.
    EXPECT_EQ(host.callsTo("setShareSuccess").size(), 7u);
    EXPECT_EQ(host.calls()[0].method, "setShareSuccess");
    EXPECT_EQ(host.calls()[0].args, (CTilvHostBridge::Args{0}));
}

TEST_F(CTilvShareTest, EmptyTextAndMissingSloganKeys) {
    // Replaces the table from SetUp, so the slogan lookup fails and the key itself is posted.
    writeStrings("en.lproj", "\"unrelated\" = \"x\";\n");
    eng::Rand48::shared().seed48(0);  // first draw 366850414, slogan 4
    RecordingHost host;
    CTilvShare::post("");
    const std::string message = std::get<std::string>(host.callsTo("postShare")[0].args[0]);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // The empty text still takes up its own line.
    EXPECT_EQ(message.rfind("share_message04\n\nandroid:", 0), 0u) << message;
}

}  // namespace
