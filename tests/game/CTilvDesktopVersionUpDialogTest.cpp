// The desktop's version dialog: a newer version in the remote document brings it up once, at the
// first moment no other dialog and no game is on; it opens the store page or just closes.
#include "game/platform/CTilvDesktopVersionUpDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "game/app/BuildConfig.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/menus/CTilvMenuTop.h"
#include "game/menus/CTilvModalNode.h"
#include "game/menus/CTilvModalPlusOneLock.h"
#include "game/platform/CTilvDesktopHost.h"
#include "game/platform/CTilvHostBridge.h"
#include "game/settings/CTilvLocalize.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvCircle.h"
#include "tests/game/fakes/MenuTestBase.h"

namespace {

// Three parts of one digit each: newer than any version of the same shape.
constexpr const char* kNewerDocument = R"({"androidVersion": "9.9.9"})";

class DesktopVersionUpDialogTest : public MenuTestBase {
protected:
    void SetUp() override {
        MenuTestBase::SetUp();
        host.reset();
        CTilvDesktopHost::registerMethods();
        // What the dialog asks the browser to open, instead of a browser.
        CTilvHostBridge::GetInstance().registerMethod(
            CTilvHostBridge::kActivityClass, "openUrl", "(Ljava/lang/String;)V",
            [this](const CTilvHostBridge::Args& args) {
                m_opened.push_back(std::get<std::string>(args[0]));
                return CTilvHostBridge::Value();
            });
        CTilvSaveData& save = CTilvSaveData::GetInstance();
        save.setAchievementsEnable(0);
        save.setAchievementsEnable(1);
        m_wasMuted = eng::setLogMuted(true);
    }
    void TearDown() override {
        eng::setLogMuted(m_wasMuted);
        MenuTestBase::TearDown();
    }
    // The remote document arrives, as the request sent at launch is answered.
    static void respond(const std::string& body) {
        eng::RefPtr<eng::HttpRequest> request = eng::HttpRequest::create();
        eng::HttpResponse response(request.get());
        response.setSucceeded(true);
        response.setStatusCode(200);
        response.setBody(body);
        CTilvGameManager::GetInstance().callbackServerResponse(nullptr, &response);
    }
    // How many version dialogs the running scene holds.
    static int dialogsInScene() {
        int count = 0;
        for (const eng::Node* child : runningScene()->getChildren()) {
            count += dynamic_cast<const CTilvDesktopVersionUpDialog*>(child) != nullptr;
        }
        return count;
    }
    static CTilvDesktopVersionUpDialog* dialog() {
        return dynamic_cast<CTilvDesktopVersionUpDialog*>(currentModal());
    }

    // Launch, the newer document, the dialog on the top menu, Back ignored, the item `index`
    // tapped: then the dialog has gone for the rest of the run, having opened `opened`.
    void answerTheDialog(int index, const std::vector<std::string>& opened) {
        launch();
        ASSERT_TRUE(settle());
        CTilvMenuNode* top = currentMenu();
        respond(kNewerDocument);
        frames(1);
        ASSERT_NE(dialog(), nullptr);
        ASSERT_TRUE(settle());
        EXPECT_EQ(textOf(dialog()),
                  CTilvLocalize::getString(CTilvDesktopVersionUpDialog::kTextKey, ""));
        EXPECT_GE(dialog()->getTag(), CTilvModalNode::kTagBlockingFirst);
        EXPECT_LE(dialog()->getTag(), CTilvModalNode::kTagBlockingLast);

        // Back while it is up leaves the top menu where it is.
        eng::EventDispatcher::getInstance().dispatchKeyReleased(eng::KeyCode::Back);
        frames(2);
        EXPECT_EQ(currentMenu(), top);
        EXPECT_NE(dialog(), nullptr);

        // Each item lands in its turn.
        for (int i = 0;
             i < 300 &&
             item(dialog(), index)->getActionByTag(CTilvCircle::kActionTagSlide) != nullptr;
             ++i) {
            frames(1);
        }
        tapItem(dialog(), index);
        frames(1);
        EXPECT_EQ(currentModal(), nullptr);
        EXPECT_EQ(m_opened, opened);
        // Once: it never comes back in this run.
        seconds(5.0f);
        EXPECT_EQ(currentModal(), nullptr);
        EXPECT_EQ(dialogsInScene(), 0) << "slid out and gone";
        EXPECT_EQ(currentMenu(), top);
    }

    std::vector<std::string> m_opened;
    bool m_wasMuted = false;
};

TEST_F(DesktopVersionUpDialogTest, ANewerVersionAsksOnceAndTheStoreButtonOpensTheStorePage) {
    answerTheDialog(CTilvDesktopVersionUpDialog::kIndexStore, {BuildConfig::kStoreUrlAndroid});
}

TEST_F(DesktopVersionUpDialogTest, ANewerVersionAsksOnceAndTheCloseButtonOpensNothing) {
    answerTheDialog(CTilvDesktopVersionUpDialog::kIndexClose, {});
}

TEST_F(DesktopVersionUpDialogTest, ItWaitsForAnotherDialogToCloseInsteadOfTakingItsPlace) {
    CTilvSaveData::GetInstance().setPlusOneLockEnable(true);
    launch();
    ASSERT_TRUE(settle());
    tapItem(currentMenu(), CTilvMenuTop::kIndexTry);  // the locked Try Mode: the "+1" dialog
    ASSERT_NE(dynamic_cast<CTilvModalPlusOneLock*>(currentModal()), nullptr);
    respond(kNewerDocument);
    seconds(3.0f);
    ASSERT_NE(dynamic_cast<CTilvModalPlusOneLock*>(currentModal()), nullptr)
        << "the open dialog keeps its place (and its taps)";
    EXPECT_EQ(dialogsInScene(), 0);
    EXPECT_TRUE(CTilvDesktopVersionUpDialog::isPending());

    tapItem(currentModal(), CTilvModalPlusOneLock::kIndexClose);
    frames(2);
    ASSERT_NE(dialog(), nullptr) << "its turn comes once the other has closed";
    EXPECT_FALSE(CTilvDesktopVersionUpDialog::isPending());
    EXPECT_EQ(dialogsInScene(), 1);
}

}  // namespace
