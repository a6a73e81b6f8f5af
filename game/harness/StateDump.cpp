/*
 * Gathers the game's present state into one JSON object. The capture reads most values straight
 * from the game's and the engine's singletons, and finds enemies, keys and menu items by walking
 * the children of their parent nodes and picking them by type or tag. The frame, time and draw
 * call count come from the caller, and a further part comes from a function registered beforehand.
 */
#include "game/harness/StateDump.h"

#include <string>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/services/HttpClient.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvEnemy.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/gameplay/CTilvGameTimer.h"
#include "game/gameplay/CTilvQuestion.h"
#include "game/gameplay/CTilvScore.h"
#include "game/menus/CTilvTutorialManager.h"
#include "game/widgets/CTilvCircle.h"
#include "game/widgets/CTilvInputNumber.h"
#include "game/widgets/CTilvLaserManager.h"

namespace {

// The switch has no default, so a compiler can warn when a new state lacks a name. The return
// after it covers a value outside the enum.
const char* stateName(CTilvGameManager::kGameState state) {
    switch (state) {
        case CTilvGameManager::kGameStateIdle:
            return "idle";
        case CTilvGameManager::kGameStateStart:
            return "start";
        case CTilvGameManager::kGameStateActive:
            return "active";
        case CTilvGameManager::kGameStateEnd:
            return "end";
    }
    return "idle";
}

// Lists enemies in the layer's child order. The layer may hold other nodes too, which the cast
// filters out. The enemy layer must exist by the time of a capture.
nlohmann::json enemies(const CTilvGameManager& gm) {
    nlohmann::json list = nlohmann::json::array();
    for (eng::Node* child : gm.m_enemyLayer->getChildren()) {
        const auto* enemy = dynamic_cast<const CTilvEnemy*>(child);
        if (enemy == nullptr) {
            continue;
        }
        // The world position takes in the offsets of the parent nodes, so it does not depend on
        // where the layer stands.
        const eng::Vec2 at = enemy->getWorldPosition();
        const eng::Label* label = enemy->getButtonLabel();
        list.push_back({{"x", at.x},
                        {"y", at.y},
                        {"answer", enemy->m_answer},
                        {"question", label ? label->getString() : std::string()},
                        {"input", enemy->m_inputNumber},
                        {"broken", enemy->m_isBreak}});
    }
    return list;
}

// Picks the keys by tag alone, whatever their type; both ends of the tag range belong to it. A
// change to the tag constants therefore changes what is listed. The number layer must exist, as
// the enemy layer must.
nlohmann::json keys(const CTilvGameManager& gm) {
    nlohmann::json list = nlohmann::json::array();
    for (eng::Node* child : gm.m_numberLayer->getChildren()) {
        const int tag = child->getTag();
        if (tag < CTilvGameManager::kTagNumberFirst || tag > CTilvGameManager::kTagNumberPause) {
            continue;
        }
        const eng::Vec2 at = child->getWorldPosition();
        list.push_back({{"tag", tag}, {"x", at.x}, {"y", at.y}});
    }
    return list;
}

// Takes a plain int, and every value other than opening and open reads as closing.
const char* menuStateName(int state) {
    switch (state) {
        case CTilvMenuNode::kMenuStateOpening:
            return "opening";
        case CTilvMenuNode::kMenuStateOpen:
            return "open";
        default:
            return "closing";
    }
}

// A menu or modal with every tappable item where it stands now, so that scripts can tap by tag.
nlohmann::json menuEntry(const CTilvMenuNode* menu) {
    // A null pointer becomes a JSON null, so "menu" and "modal" are present in a dump even when
    // nothing is open.
    if (menu == nullptr) {
        return nullptr;
    }
    nlohmann::json items = nlohmann::json::array();
    for (const eng::Node* child : menu->getChildren()) {
        const auto* item = dynamic_cast<const CTilvCircle*>(child);
        // Circles that take no hits and children outside the item tags are left out. Locked items
        // stay in the list and carry a flag, so a reader must check "locked" as well.
        if (item == nullptr || item->noHit || child->getTag() < CTilvMenuNode::kTagItemFirst ||
            child->getTag() > CTilvMenuNode::kTagItemLast) {
            continue;
        }
        const eng::Vec2 at = item->getWorldPosition();
        std::string label;
        // The sub-label wins over the button's own label when an item has both; with neither, the
        // label is an empty string.
        if (const eng::Label* caption = item->getSubLabel()) {
            label = caption->getString();
        } else if (const eng::Label* main = item->getButtonLabel()) {
            label = main->getString();
        }
        items.push_back({{"tag", child->getTag()},
                         {"x", at.x},
                         {"y", at.y},
                         {"locked", item->locked},
                         {"label", label}});
    }
    // What the letter circles spell, in the order they were added: titles, the rank lines.
    std::string letters;
    // Letters need a pass of their own because they are chosen by another tag range, which stops
    // just short of kTagBgIcon. Three circles labelled S, A and Y, added in that order, give
    // "SAY". noHit is not looked at here.
    for (const eng::Node* child : menu->getChildren()) {
        const auto* letter = dynamic_cast<const CTilvCircle*>(child);
        const eng::Label* label = letter != nullptr ? letter->getButtonLabel() : nullptr;
        if (label != nullptr && child->getTag() >= CTilvMenuNode::kTagTextFirst &&
            child->getTag() < CTilvMenuNode::kTagBgIcon) {
            letters += label->getString();
        }
    }
    return {{"class", menu->menuClassName()},
            {"tag", menu->getTag()},
            {"state", menuStateName(menu->menuState)},
            {"items", items},
            {"letters", letters}};
}

// The static is made on first use, so a part can be set at any point in start-up. Returning a
// reference lets setHostPart and capture share the one object.
StateDump::HostPart& hostPart() {
    static StateDump::HostPart part;
    return part;
}

}  // namespace

// Builds a new object on each call and keeps nothing from the one before. The values are read one
// after another, so the game must not be stepped from elsewhere meanwhile.
nlohmann::json StateDump::capture(uint64_t frame, double time, int drawCalls) {
    const CTilvGameManager& gm = CTilvGameManager::GetInstance();
    const CTilvTutorialManager& tutorial = CTilvTutorialManager::GetInstance();
    nlohmann::json dump;
    dump["frame"] = frame;
    dump["t"] = time;
    dump["state"] = stateName(gm.m_state);
    dump["paused"] = gm.m_isPause;
    dump["timeScale"] = eng::Director::getInstance()->getScheduler()->getTimeScale();
    // Any mode other than Try is written as "practice".
    dump["mode"] = gm.m_gameMode == CTilvGameManager::kGameModeTry ? "try" : "practice";
    dump["stage"] = gm.m_stageIndex;
    // Written as the enum's number, so reordering its values would change the meaning of dumps.
    dump["practiceMode"] = static_cast<int>(gm.m_practiceMode);
    dump["level"] = gm.m_level;
    dump["score"] = CTilvScore::GetInstance().m_score;
    dump["displayScore"] = CTilvScore::GetInstance().m_displayScore;
    dump["time"] = CTilvGameTimer::GetInstance().m_time;
    dump["combo"] = gm.m_conbo;
    dump["comboTime"] = gm.m_conboTime;
    dump["typed"] = CTilvInputNumber::GetInstance().getInputNumber();
    dump["typedSub"] = CTilvInputNumber::GetInstance().getInputSubNumber();
    dump["enemies"] = enemies(gm);
    dump["keys"] = keys(gm);
    dump["menu"] = menuEntry(gm.m_currentMenu.get());
    dump["modal"] = menuEntry(gm.m_currentModal.get());
    dump["tutorial"] = {{"running", tutorial.tutorialRunning},
                        {"stage", tutorial.tutorialStage},
                        {"step", tutorial.tutorialStep}};
    const CTilvSound& sound = CTilvSound::GetInstance();
    // "bgm": the track the game asked for; "heard": whether music sounds (never without output).
    dump["sound"] = {{"bgm", sound.getCurrentBgm()},
                     {"pitch", sound.getCurrentPitch()},
                     {"heard", eng::AudioDevice::getInstance().getPlayingMusicCue() >= 0}};
    dump["lasers"] = CTilvLaserManager::getActiveLaserNum();
    dump["drawCalls"] = drawCalls;
    // The first parentheses fetch the stored function and the second call it, at the time of the
    // capture. With none set the value is null, but the key is still there.
    dump["host"] = hostPart() ? hostPart()() : nlohmann::json(nullptr);

    // What a long run must give back: both return to their baseline between games.
    dump["liveNodes"] = eng::Node::getLiveCount();
    dump["liveTextures"] = eng::Texture2D::getLiveCount();
    dump["cachedTextures"] = eng::TextureCache::getInstance().getTextureCount();
    // Requests under way (the remote document at start): the frames go on while they wait.
    dump["httpPending"] = eng::HttpClient::getShared().getPendingCount();
    return dump;
}

void StateDump::setHostPart(HostPart part) {
    // A later call replaces the earlier part; there is one for the whole process.
    hostPart() = std::move(part);
}
