// Sharing on the desktop: the results' share item puts the message on the clipboard and says so
// in a short notice; where there is no clipboard the share is reported failed and nothing shows.
#include "game/platform/CTilvDesktopShareNotice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/services/Clipboard.h"
#include "game/menus/CTilvMenuGameOver.h"
#include "game/platform/CTilvCommonNative.h"
#include "game/platform/CTilvDesktopHost.h"
#include "tests/game/fakes/GameOverTestBase.h"

namespace {

// A clipboard that keeps what it was given, or refuses it.
class TestClipboard : public eng::Clipboard {
public:
    TestClipboard(bool works, std::string* copied) : m_works(works), m_copied(copied) {}
    bool setText(const std::string& text) override {
        if (m_works) {
            *m_copied = text;
        }
        return m_works;
    }

private:
    bool m_works;
    std::string* m_copied;
};

class DesktopShareTest : public GameOverTestBase {
protected:
    void SetUp() override {
        GameOverTestBase::SetUp();
        // The desktop answers the share, not the recorder.
        CTilvDesktopHost::registerMethods();
    }
};

TEST_F(DesktopShareTest, TheShareItemCopiesTheMessageAndSaysSoOrReportsTheFailure) {
    struct Case {
        const char* name;
        bool clipboard;  // false: the machine has none (headless, no session)
        int state;
        bool notice;
    };
    const Case cases[] = {
        {"a clipboard", true, 1, true},
        {"no clipboard", false, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string copied;
        eng::Clipboard::setShared(std::make_unique<TestClipboard>(c.clipboard, &copied));
        ASSERT_NE(finishGame(GM::kGameModePractice, 10, 1234), nullptr);
        tapItem(CTilvMenuGameOver::kItemShare);
        EXPECT_EQ(CTilvCommonNative::getShareSuccess(), c.state);
        EXPECT_EQ(CTilvDesktopShareNotice::isShown(), c.notice);
        if (!c.clipboard) {
            EXPECT_EQ(copied, "");
            continue;
        }
        // The whole message: slogan, the results line, the store links, a promotional link.
        EXPECT_NE(copied.find("\n3-3 SCORE:1234\nandroid:"), std::string::npos) << copied;
        EXPECT_EQ(copied.back(), '\n');
        const std::string text = CTilvDesktopShareNotice::getText();
        EXPECT_FALSE(text.empty());
        EXPECT_NE(text, CTilvDesktopShareNotice::kTextKey) << "the line is localised";
        // A moment later it has gone by itself, and the results stay as they were.
        frames(60 * 3);
        EXPECT_FALSE(CTilvDesktopShareNotice::isShown());
        EXPECT_EQ(currentMenuClass(), "CTilvMenuGameOver");
    }
}

TEST_F(DesktopShareTest, ASecondShareReplacesTheNoticeInsteadOfStackingIt) {
    std::string copied;
    eng::Clipboard::setShared(std::make_unique<TestClipboard>(true, &copied));
    ASSERT_NE(finishGame(GM::kGameModePractice, 0, 500), nullptr);
    tapItem(CTilvMenuGameOver::kItemShare);
    frames(60 * 2);
    tapItem(CTilvMenuGameOver::kItemShare);
    int notices = 0;
    for (const eng::Node* child : scene->getChildren()) {
        notices += child->getTag() == CTilvDesktopShareNotice::kTag;
    }
    EXPECT_EQ(notices, 1);
    // The second notice runs its own full time.
    frames(60 * 2);
    EXPECT_TRUE(CTilvDesktopShareNotice::isShown());
}

}  // namespace
