/*
 * Runs the real main scene for menu tests, with a loopback sound device and a recording host.
 * SetUp prepares the resources, window and session but shows nothing; launch() then creates the
 * main scene and runs its first frame. From there a test advances time with frames(), seconds() or
 * settle() and taps through the session. The lookups read the running scene and the session anew
 * on each call, so they follow menu changes.
 */
#include "tests/game/fakes/MenuTestBase.h"

#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Rand48.h"
#include "engine/resources/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "game/app/CTilvMainScene.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/menus/CTilvMenuNode.h"
#include "game/menus/CTilvModalNode.h"
#include "game/widgets/CTilvCircle.h"

namespace {
constexpr int kSampleRate = 44100;
}  // namespace

void MenuTestBase::SetUp() {
    auto& files = eng::FileUtils::getInstance();
    files.setResourceRoot(KOBETA_ASSET_DIR);
    files.setSearchPaths({"font", "image", "image/BG", "image/button", "particle", "sound"});
    files.setSearchResolutionsOrder({"hd"});
    auto* director = eng::Director::getInstance();
    director->setVisibleRect(eng::Rect(0, 0, 320, 568));
    director->setWinSize(eng::Size(320, 568));
    director->setContentScaleFactor(2.0f);
    // The device is opened after the search paths are set, since they include the sound folder,
    // and before the game's sound is initialised on it.
    eng::AudioDevice::getInstance().initializeLoopback(kSampleRate);
    CTilvSound::GetInstance().init();
    // As the application object does when it is built.
    CTilvGameManager::GetInstance().init();
    host = std::make_unique<RecordingHost>();
    eng::Rand48::shared().seed48(1);
}

void MenuTestBase::TearDown() {
    host.reset();
    eng::AudioDevice& audio = eng::AudioDevice::getInstance();
    // One finalize() is not assumed to be enough; the loop ends when the device reports itself
    // closed.
    while (audio.isInitialized()) {
        audio.finalize();
    }
}

void MenuTestBase::setLanguage(eng::LanguageType language) {
    eng::setCurrentLanguageOverride(language);
}

void MenuTestBase::launch() {
    // The seed override has to be in place before the scene is created on the next line.
    CTilvMainScene::setSeedOverride(1);
    eng::Director::getInstance()->runWithScene(CTilvMainScene::scene());
    frames(1);
}

void MenuTestBase::frames(int count) {
    for (int i = 0; i < count; ++i) {
        eng::Director::getInstance()->mainLoop(kFrame);
    }
}

void MenuTestBase::seconds(float duration) {
    // Rounding keeps a quotient that falls just under a whole number from losing a frame: 0.5
    // seconds is 30 frames, even if the division gives 29.99.
    frames(static_cast<int>(std::lround(duration / kFrame)));
}

// Only a menu or modal in the opening state holds this up; a missing one counts as settled. With a
// limit of 1 second there are up to 60 checks, each made before its frame, so an already settled
// screen runs no frame. Both pointers are read again on every pass because a frame may replace the
// menu.
bool MenuTestBase::settle(float limit) {
    const int most = static_cast<int>(std::lround(limit / kFrame));
    for (int i = 0; i < most; ++i) {
        const CTilvMenuNode* menu = currentMenu();
        const CTilvModalNode* modal = currentModal();
        const bool menuOpen =
            menu == nullptr || menu->menuState != CTilvMenuNode::kMenuStateOpening;
        const bool modalOpen =
            modal == nullptr || modal->menuState != CTilvMenuNode::kMenuStateOpening;
        if (menuOpen && modalOpen) {
            return true;
        }
        frames(1);
    }
    return false;
}

bool MenuTestBase::tap(const eng::Vec2& position) {
    return CTilvGameManager::GetInstance().touchBegan(position);
}

bool MenuTestBase::tapItem(eng::Node* menu, int index) {
    const CTilvCircle* circle = item(menu, index);
    // A fatal assertion can't be used in a function that returns a value, so the failure is
    // recorded here and the null case is handled separately.
    EXPECT_NE(circle, nullptr) << "no item " << index;
    if (circle == nullptr) {
        return false;
    }
    // The item's position is relative to its menu, while the session takes a place in the world.
    return tap(menu->convertToWorldSpace(circle->getPosition()));
}

CTilvCircle* MenuTestBase::item(const eng::Node* menu, int index) {
    if (menu == nullptr) {
        return nullptr;
    }
    return dynamic_cast<CTilvCircle*>(menu->getChildByTag(CTilvMenuNode::kTagItemFirst + index));
}

eng::Scene* MenuTestBase::runningScene() {
    return eng::Director::getInstance()->getRunningScene();
}

CTilvMainScene* MenuTestBase::mainLayer() {
    eng::Scene* scene = runningScene();
    return scene ? dynamic_cast<CTilvMainScene*>(scene->getChildByTag(CTilvMainScene::kTag))
                 : nullptr;
}

CTilvMenuNode* MenuTestBase::currentMenu() {
    return CTilvGameManager::GetInstance().m_currentMenu.get();
}

CTilvModalNode* MenuTestBase::currentModal() {
    return CTilvGameManager::GetInstance().m_currentModal.get();
}

eng::Node* MenuTestBase::sceneChild(int tag) {
    eng::Scene* scene = runningScene();
    return scene ? scene->getChildByTag(tag) : nullptr;
}

int MenuTestBase::lastSe() {
    return eng::AudioDevice::getInstance().getLastEffectCue();
}

// An empty result can mean no menu, no captioned block or an empty caption.
std::string MenuTestBase::textOf(const eng::Node* menu) {
    if (menu == nullptr) {
        return "";
    }
    // Title letters share the tag; the block is the one with a caption.
    for (const eng::Node* child : menu->getChildren()) {
        const auto* block = dynamic_cast<const CTilvCircle*>(child);
        if (block != nullptr && child->getTag() == CTilvMenuNode::kTagTextFirst &&
            block->getSubLabel() != nullptr) {
            return block->getSubLabel()->getString();
        }
    }
    return "";
}
