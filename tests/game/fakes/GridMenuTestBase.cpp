/*
 * Runs the menus with the session, the engine and the sound device advancing together. show()
 * brings a menu in and steps until it is open; tapItem() and pressBack() then feed input to the
 * session. A tap is delivered at once, while pressBack() also runs a frame so that the key is
 * read.
 */
#include "tests/game/fakes/GridMenuTestBase.h"

#include <vector>

#include "engine/resources/FileUtils.h"
#include "game/audio/CTilvSound.h"
#include "game/menus/CTilvMenuFlow.h"
#include "game/menus/CTilvMenuNode.h"
#include "game/menus/CTilvModalNode.h"
#include "game/widgets/CTilvCircle.h"

namespace {
constexpr int kSampleRate = 44100;
constexpr int kSamplesPerFrame = kSampleRate / 60;
// At 60 frames a second this is a limit of ten seconds.
constexpr int kOpenFramesMax = 600;
}  // namespace

void GridMenuTestBase::SetUp() {
    CircleSceneTestBase::SetUp();
    setLanguage(eng::LanguageType::ENGLISH);
    // This replaces the base's list to add the sound folder, and must come before the sound is
    // initialised below.
    eng::FileUtils::getInstance().setSearchPaths(
        {"font", "image", "image/BG", "image/button", "particle", "sound"});
    device.initializeLoopback(kSampleRate);
    CTilvSound::GetInstance().init();
    // The play layers, for a game started from the music menu.
    session.init();
    scene->addChild(session.m_laserLayer.get(), 10);
    scene->addChild(session.m_numberLayer.get(), 90);
    scene->addChild(session.m_enemyLayer.get(), 100);
    ASSERT_TRUE(device.hasCue(CTilvSound::kCueOk)) << "the game's cue sheet was not found";
}

void GridMenuTestBase::TearDown() {
    // finalize() is repeated until the device reports itself closed, so that no initialisation is
    // carried into the next test.
    while (device.isInitialized()) {
        device.finalize();
    }
    CircleSceneTestBase::TearDown();
}

void GridMenuTestBase::show(CTilvMenuNode* menu) {
    ASSERT_NE(menu, nullptr);
    CTilvMenuFlow::show(menu);
    stepUntilOpen();
}

void GridMenuTestBase::step(int count) {
    // One frame is 44100 / 60 = 735 samples; the buffer holds two values for each, 1470 in all.
    std::vector<int16_t> samples(static_cast<size_t>(kSamplesPerFrame) * 2);
    for (int i = 0; i < count; ++i) {
        CTilvSound::GetInstance().update(kFrame);
        session.update(kFrame, scene.get());
        frames(1);
        device.renderSamples(samples.data(), kSamplesPerFrame);
    }
}

void GridMenuTestBase::stepUntilOpen() {
    for (int i = 0; i < kOpenFramesMax; ++i) {
        // The state is tested before stepping, so a menu that is already open costs no frame.
        if (current() != nullptr && current()->menuState == CTilvMenuNode::kMenuStateOpen) {
            return;
        }
        step(1);
    }
    FAIL() << "the current menu did not open";
}

CTilvCircle* GridMenuTestBase::item(int index) const {
    if (current() == nullptr) {
        return nullptr;
    }
    // The result is null both when no child has the tag and when that child is not a circle.
    return dynamic_cast<CTilvCircle*>(
        current()->getChildByTag(CTilvMenuNode::kTagItemFirst + index));
}

void GridMenuTestBase::tapItem(int index) {
    CTilvCircle* target = item(index);
    ASSERT_NE(target, nullptr) << "no item " << index;
    // Menus sit at the scene's origin: an item's position is its place on the window.
    session.touchBegan(target->getPosition());
    session.touchEnded(target->getPosition());
}

void GridMenuTestBase::pressBack() {
    session.m_isBackKey = true;
    step(1);
}

std::string GridMenuTestBase::currentName() const {
    return current() != nullptr ? current()->menuClassName() : "none";
}

std::string GridMenuTestBase::modalName() const {
    return session.m_currentModal ? session.m_currentModal->menuClassName() : "none";
}
