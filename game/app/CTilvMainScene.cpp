/*
 * Builds the game's main layer and joins the engine to the session: frame steps, touches and keys
 * arrive here and are passed to CTilvGameManager, which holds the game state. init() wires the
 * callbacks, starts the configuration request, attaches the manager's play layers and loads the
 * saved data before m_ready lets input and game updates through. The first menu comes later, from
 * a scheduled callback. The seed and address overrides are file-level values read during init(),
 * so they must be set before the layer is created.
 */
#include "game/app/CTilvMainScene.h"

#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Rand48.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyboardListener.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/NotificationCenter.h"
#include "game/app/BuildConfig.h"
#include "game/app/CTilvDefine.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/gameplay/CTilvLife.h"
#include "game/menus/CTilvMenuTop.h"
#include "game/menus/CTilvTutorialManager.h"
#include "game/platform/CTilvAd.h"
#include "game/platform/CTilvCommonNative.h"
#include "game/settings/CTilvFrameString.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvBlur.h"
#include "game/widgets/CTilvInputNumber.h"
#include "game/widgets/CTilvLaserPatternManager.h"

namespace {

// Empty means that the clock seeds the generator. Presence is what counts, so an override of 0 is
// used like any other.
std::optional<long> g_seedOverride;
std::string g_remoteConfigUrl = BuildConfig::kRemoteConfigUrl;

// The main layer hears touches before anything else would.
constexpr int kListenerPriority = 0;
// Names the repeating check for the scheduler. schedule() and unschedule() must be given the same
// key, or the check would keep running.
constexpr const char* kVersionPollKey = "updateVersionUpModal";
constexpr const char* kFirstMenuKey = "firstMenu";
constexpr float kVersionPollInterval = 1.0f;

// Loaded once at start so the first effects in play do not stall.
constexpr const char* kWarmParticles[] = {
    "glassShatterNumber00.plist",
    "glassShatterNumber01.plist",
    "glassShatterNumber02.plist",
    "glassShatterNumber03.plist",
    "glassShatterNumber04.plist",
    "glassShatterNumber05.plist",
    "glassShatterCircle00.plist",
    "glassShatterCircle01.plist",
    "glassShatterCircle02.plist",
    "glassShatterCircle03.plist",
    "particle01.plist",
    "particle02.plist",
    "particle03.plist",
    "circleBound.plist",
    "laserTail.plist",
    "laserHead.plist",
    "laserTailShain.plist",
};

}  // namespace

void CTilvMainScene::setSeedOverride(std::optional<long> seed) {
    g_seedOverride = seed;
}

// An empty address restores the build's own, so an earlier override can be undone.
void CTilvMainScene::setRemoteConfigUrl(const std::string& url) {
    g_remoteConfigUrl = url.empty() ? std::string(BuildConfig::kRemoteConfigUrl) : url;
}

// When the layer cannot be created the scene is still returned, only without a child tagged kTag.
eng::Scene* CTilvMainScene::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (CTilvMainScene* layer = create()) {
        layer->setTag(kTag);
        scene->addChild(layer);
    }
    return scene;
}

// init() can fail only in the base class, before any listener exists, so deleting the layer there
// is enough. On success the caller gets an autoreleased layer and must add it to a parent to keep
// it.
CTilvMainScene* CTilvMainScene::create() {
    auto* layer = new CTilvMainScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CTilvMainScene::~CTilvMainScene() {
    // The starter captures this layer, so the manager has to drop it before the layer is gone.
    CTilvGameManager::GetInstance().setVersionUpPollStarter(nullptr);
    // The icon spot's observer is registered under the node's address.
    eng::NotificationCenter::getInstance().removeAllObservers(static_cast<eng::Node*>(this));
    // Both listeners hold callbacks that point to this layer or were registered by it. They are
    // still null if init() stopped early.
    if (m_touchListener) {
        eng::EventDispatcher::getInstance().removeListener(m_touchListener);
    }
    if (m_keyboardListener) {
        eng::EventDispatcher::getInstance().removeListener(m_keyboardListener);
    }
}

bool CTilvMainScene::init() {
    if (!Layer::init()) {
        return false;
    }
    CTilvGameManager& manager = CTilvGameManager::GetInstance();
    manager.setVersionUpPollStarter([this] { startVersionUpPoll(); });
    // Captures nothing: the layer is taken from the node passed in, and a node of another type, or
    // null, is ignored.
    CTilvAd::GetInstance().setIconAdFailHandler([](eng::Node* mainLayer, eng::Ref* reason) {
        if (auto* main = dynamic_cast<CTilvMainScene*>(mainLayer)) {
            main->iconAdFailEvent(reason);
        }
    });
    startServerAccess();

    eng::EventDispatcher& events = eng::EventDispatcher::getInstance();
    m_touchListener = eng::TouchListener::create();
    m_touchListener->onTouchBegan = [this](const eng::Touch& t) {
        return onTouchBegan(t.getLocation());
    };
    m_touchListener->onTouchEnded = [this](const eng::Touch& t) { onTouchEnded(t.getLocation()); };
    events.addListener(m_touchListener, kListenerPriority);
    m_keyboardListener = eng::KeyboardListener::create();
    m_keyboardListener->onKeyPressed = [this](eng::KeyCode key) { onKeyPressed(key); };
    // Back acts on release and only raises a flag; onKeyPressed() does nothing for that key.
    m_keyboardListener->onKeyReleased = [](eng::KeyCode key) {
        if (key == eng::KeyCode::Back) {
            CTilvGameManager::GetInstance().m_isBackKey = true;
        }
    };
    events.addListener(m_keyboardListener, kListenerPriority);

    scheduleUpdate();
    CTilvTutorialManager::GetInstance().init();

    // Stacking follows the numbers, not the order of these calls: gradient 0, particle field 1,
    // lasers 10, numbers 90, enemies 100, displays 110.
    addChild(manager.m_enemyLayer.get(), 100);
    addChild(manager.m_laserLayer.get(), 10);
    addChild(manager.m_numberLayer.get(), 90);
    addChild(manager.m_displayLayer.get(), 110);

    CTilvCommonNative::clearLocalNotifications();
    CTilvCommonNative::clearBadge();
    CTilvCommonNative::loginGameCenter();
    CTilvSaveData::GetInstance().init();
    CTilvLife::GetInstance().init();
    CTilvLaserPatternManager::GetInstance().init();

    // A fixed seed makes the random sequence repeatable from here on; numbers drawn from the
    // shared generator earlier would not follow it. Without an override, two starts within the
    // same second get the same seed.
    eng::Rand48::shared().seed48(g_seedOverride ? *g_seedOverride
                                                : static_cast<long>(std::time(nullptr)));
    // Until this is set, touches, keys, drawing and the manager's update all return early.
    m_ready = true;
    CTilvBlur::GetInstance().init(this);

    const CTilvDefine* define = CTilvDefine::getInstance();
    // The cast drops the fraction, so 127.9 becomes 127. Values must stay within 0 to 255, because
    // converting a float outside the target's range is undefined.
    const auto channel = [](float v) { return static_cast<uint8_t>(v); };
    auto* background = eng::LayerGradient::create(
        {channel(define->m_bgTopColorR), channel(define->m_bgTopColorG),
         channel(define->m_bgTopColorB), 255},
        {channel(define->m_bgBottomColorR), channel(define->m_bgBottomColorG),
         channel(define->m_bgBottomColorB), 255},
        eng::Vec2(0.0f, -1.0f));
    addChild(background, 0);
    if (CTilvSaveData::GetInstance().getBgEnable()) {
        setBgParticle(true);
    }
    warmParticleCache();
    scheduleOnce([this](float) { showFirstMenu(); }, 0.0f, kFirstMenuKey);
    return true;
}

void CTilvMainScene::showFirstMenu() {
    CTilvGameManager& manager = CTilvGameManager::GetInstance();
    // A game started before the first frame (a launch straight into play) keeps the screen.
    if (manager.m_state != CTilvGameManager::kGameStateIdle || manager.m_currentMenu) {
        return;
    }
    CTilvMenuNode* menu = CTilvMenuTop::create(CTilvMenuNode::kTagMenu);
    if (menu == nullptr) {
        return;
    }
    // The first one sits in this layer, above the lasers and below the keypad.
    addChild(menu, CTilvMenuNode::kZOrderMenu);
    // Recording the menu also makes a second call of this method return at the check above.
    manager.m_currentMenu = menu;
    menu->slideIn();
}

void CTilvMainScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    m_ready = true;
}

void CTilvMainScene::onExit() {
    // Input goes to a layer only while it is on screen.
    Layer::onExit();
}

// Sound is stepped even before the layer is ready; the session is not.
void CTilvMainScene::update(float dt) {
    CTilvSound::GetInstance().update(dt);
    if (m_ready) {
        CTilvGameManager::GetInstance().update(dt, this);
    }
}

void CTilvMainScene::draw(eng::Renderer* renderer, const eng::Mat4& transform) {
    if (!m_ready || renderer == nullptr) {
        return;
    }
    CTilvBlur::GetInstance().addToDrawing(renderer, transform);
}

bool CTilvMainScene::onTouchBegan(const eng::Vec2& location) {
    if (!m_ready) {
        return false;
    }
    CTilvGameManager::GetInstance().touchBegan(location);
    return true;
}

void CTilvMainScene::onTouchEnded(const eng::Vec2& location) {
    if (m_ready) {
        CTilvGameManager::GetInstance().touchEnded(location);
    }
}

void CTilvMainScene::onKeyPressed(eng::KeyCode key) {
    if (!m_ready) {
        return;
    }
    CTilvGameManager& manager = CTilvGameManager::GetInstance();
    // Zero is a valid digit, so a negative result is what marks a key that is not a digit.
    if (const int digit = eng::digitOfKey(key); digit >= 0) {
        manager.typeInputNumberKey(digit);
    } else if (key == eng::KeyCode::P) {
        // P again on the pause dialog resumes, as Back does there.
        if (manager.m_isPause) {
            manager.m_isBackKey = true;
        } else {
            manager.typeInputNumberKey(CTilvInputNumber::kPauseKey);
        }
    }
}

// Safe to repeat with the same value: the tag finds the field to remove, and also stops a second
// one from being added.
void CTilvMainScene::setBgParticle(bool on) {
    if (!on) {
        removeChildByTag(kTagBgParticle, true);
        return;
    }
    if (getChildByTag(kTagBgParticle) != nullptr) {
        return;
    }
    eng::ParticleSystem* field = eng::ParticleSystem::create("bg.plist");
    if (field == nullptr) {
        return;
    }
    // Centres the field: a visible size of 320 by 480 gives (160, 240). The scale set below is 0.5
    // at content factor 2 and 1 at factor 1.
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    field->setTag(kTagBgParticle);
    addChild(field, 1);
    field->setPosition(eng::Vec2(visible.width * 0.5f, visible.height * 0.5f));
    field->resetSystem();
    field->setVisible(true);
    // The same area on hd (factor 2) and sd (factor 1) screens.
    field->setScale(1.0f / eng::Director::getInstance()->getContentScaleFactor());
}

void CTilvMainScene::warmParticleCache() {
    for (const char* file : kWarmParticles) {
        // Created and dropped at once: what stays is the cached description and texture.
        eng::ParticleSystem::create(file);
    }
}

void CTilvMainScene::startServerAccess() {
    eng::RefPtr<eng::HttpRequest> request = eng::HttpRequest::create();
    request->setUrl(g_remoteConfigUrl);
    request->setMethod(eng::HttpRequest::Method::Get);
    // The callback goes to the manager and captures nothing of this layer, so a late response does
    // not depend on the layer still existing.
    request->setResponseCallback([](eng::HttpClient* client, eng::HttpResponse* response) {
        CTilvGameManager::GetInstance().callbackServerResponse(client, response);
    });
    eng::HttpClient::getShared().send(request.get());
}

// Tries at once, and polls only if the flag survives that try. When the session is idle the dialog
// is requested immediately and nothing is scheduled; during a game the check repeats every second
// until one finds the state idle.
void CTilvMainScene::startVersionUpPoll() {
    updateVersionUpModal(0.0f);
    if (CTilvGameManager::GetInstance().m_isVersionUp) {
        schedule([this](float dt) { updateVersionUpModal(dt); }, kVersionPollInterval,
                 kVersionPollKey);
    }
}

void CTilvMainScene::updateVersionUpModal(float /*dt*/) {
    CTilvGameManager& manager = CTilvGameManager::GetInstance();
    if (!manager.m_isVersionUp || manager.m_state != CTilvGameManager::kGameStateIdle) {
        return;
    }
    // The flag must be down before returning, since startVersionUpPoll() reads it next to decide
    // whether to poll. Clearing it also keeps the dialog from being requested twice for one
    // notice.
    manager.m_isVersionUp = false;
    unschedule(kVersionPollKey);
    CTilvCommonNative::setModalVersionUp();
}

// A null object or one of another type is logged with an empty reason.
void CTilvMainScene::iconAdFailEvent(eng::Ref* object) {
    const auto* reason = dynamic_cast<const CTilvFrameString*>(object);
    eng::logDebug("広告取得に失敗しました。 [失敗理由] %s", reason ? reason->c_str() : "");
}
