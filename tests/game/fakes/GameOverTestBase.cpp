/*
 * Drives whole games through the session and reads back what the results show. finishGame starts a
 * game, overwrites its mode and score, ends it and waits for the next menu; tapItem supplies the
 * touch that restarts from a results menu. The remaining methods only inspect the session's menus,
 * its display layer and the calls recorded by the host, so they can be used between frames without
 * moving time.
 */
#include "tests/game/fakes/GameOverTestBase.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/scene/Label.h"
#include "engine/services/Language.h"
#include "game/app/CTilvMainScene.h"
#include "game/gameplay/CTilvQuestion.h"
#include "game/gameplay/CTilvScore.h"
#include "game/menus/CTilvMenuGameOver.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvCircle.h"

void GameOverTestBase::SetUp() {
    CircleSceneTestBase::SetUp();
    eng::setCurrentLanguageOverride(eng::LanguageType::JAPANESE);
    CTilvMainScene::setSeedOverride(1);
    session.init();
    // The save data is filled in before the main layer is created, so the layer already finds
    // these values.
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    save.setPlayCount(10);
    save.setReviewEnable(true);
    scene->addChild(CTilvMainScene::create(), 0, CTilvMainScene::kTag);
    frames(1);
}

CTilvMenuGameOver* GameOverTestBase::finishGame(GM::kGameMode mode, int stage, int score) {
    // With a results menu up, the new game starts through its START! item. If that leaves the
    // session in another state, or no results are showing, toStart() is called directly.
    if (dynamic_cast<CTilvMenuGameOver*>(session.m_currentMenu.get()) != nullptr) {
        tapItem(CTilvMenuGameOver::kItemStart);
    }
    if (session.m_state != GM::kGameStateStart) {
        session.toStart();
    }
    // Mode and stage are written after the start and before the first frame of the game runs. The
    // stage's question mode and level are looked up only for Practice Mode.
    session.m_gameMode = mode;
    if (mode == GM::kGameModePractice) {
        session.m_stageIndex = stage;
        session.m_practiceMode = CTilvQuestion::getMode(stage);
        session.m_level = CTilvQuestion::getLevel(stage);
    }
    frames(70);  // into play
    CTilvScore::GetInstance().m_score = score;
    session.toEndActiveGame(false);
    // The results are recognised by a change of the current menu, awaited for at most 60 frames.
    // If no results menu is current by then, the cast gives null.
    const eng::Node* before = session.m_currentMenu.get();
    for (int i = 0; i < 60 && session.m_currentMenu.get() == before; ++i) {
        frames(1);
    }
    return dynamic_cast<CTilvMenuGameOver*>(session.m_currentMenu.get());
}

void GameOverTestBase::tapItem(int index) {
    // The reference keeps the menu, and with it the item, alive while frames run below.
    eng::RefPtr<CTilvMenuNode> menu = session.m_currentMenu;
    ASSERT_TRUE(menu);
    auto* item =
        dynamic_cast<CTilvCircle*>(menu->getChildByTag(CTilvMenuNode::kTagItemFirst + index));
    ASSERT_NE(item, nullptr) << "no item " << index;
    // An item is tapped only once its slide action is gone, with a limit of 300 frames, or five
    // seconds. A failed assertion leaves this method only; the caller carries on.
    for (int i = 0; i < 300 && item->getActionByTag(CTilvCircle::kActionTagSlide) != nullptr; ++i) {
        frames(1);
    }
    ASSERT_EQ(item->getActionByTag(CTilvCircle::kActionTagSlide), nullptr) << "still sliding";
    session.touchBegan(item->getPosition());
}

std::vector<std::string> GameOverTestBase::letterLines(const eng::Node* menu) {
    // Letters by their height (rounded), each line read left to right.
    std::map<int, std::vector<std::pair<float, std::string>>, std::greater<int>> lines;
    for (const eng::Node* child : menu->getChildren()) {
        const auto* circle = dynamic_cast<const CTilvCircle*>(child);
        const eng::Label* label = circle != nullptr ? circle->getButtonLabel() : nullptr;
        if (label == nullptr || child->getTag() < CTilvMenuNode::kTagTextFirst ||
            child->getTag() >= CTilvMenuNode::kTagBgIcon) {
            continue;
        }
        const int y = static_cast<int>(std::lround(child->getPositionY()));
        lines[y].emplace_back(child->getPositionX(), label->getString());
    }
    std::vector<std::string> texts;
    for (auto& [y, letters] : lines) {
        std::sort(letters.begin(), letters.end());
        std::string text;
        for (const auto& letter : letters) {
            text += letter.second;
        }
        texts.push_back(text);
    }
    return texts;
}

std::string GameOverTestBase::currentMenuClass() const {
    return session.m_currentMenu ? session.m_currentMenu->menuClassName() : "";
}

std::string GameOverTestBase::currentModalClass() const {
    return session.m_currentModal ? session.m_currentModal->menuClassName() : "";
}

int GameOverTestBase::calls(const std::string& method) const {
    return static_cast<int>(host.callsTo(method).size());
}

int GameOverTestBase::starCount(bool litOnly) const {
    int count = 0;
    for (const eng::Node* child : session.m_displayLayer->getChildren()) {
        if (child->getTag() != GM::kTagStar) {
            continue;
        }
        // A lit star carries its heartbeat overlay.
        count += !litOnly || child->getChildByTag(GM::kTagStar) != nullptr;
    }
    return count;
}
