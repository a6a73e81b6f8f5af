#pragma once

#include <optional>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"

namespace eng {
class HttpClient;
class HttpResponse;
class Ref;
class Scene;
class TouchListener;
class KeyboardListener;
}  // namespace eng

// The one game layer: hosts the play layers and every screen, runs the game's
// per-frame step, receives all touches and keys, draws the background
// and starts the remote configuration request.
class CTilvMainScene : public eng::Layer {
public:
    static constexpr int kTag = 10;
    static constexpr int kTagBgParticle = 20;

    // A scene holding a new main layer (tag 10).
    static eng::Scene* scene();
    static CTilvMainScene* create();

    // Launch settings: the generator's seed instead of the wall-clock seconds,
    // and the address of the remote configuration document instead of the build's.
    static void setSeedOverride(std::optional<long> seed);
    static void setRemoteConfigUrl(const std::string& url);

    void update(float dt) override;
    // The layer draws nothing itself; while ready it runs the laser glow pass here.
    void draw(eng::Renderer* renderer, const eng::Mat4& transform) override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void setBgParticle(bool on);
    void startServerAccess();
    void updateVersionUpModal(float dt);
    void iconAdFailEvent(eng::Ref* object);

    bool isReady() const { return m_ready; }

protected:
    CTilvMainScene() = default;
    ~CTilvMainScene() override;
    bool init() override;

private:
    bool onTouchBegan(const eng::Vec2& location);
    void onTouchEnded(const eng::Vec2& location);
    // A keyboard's digits type on the keypad and P is its pause key, as taps on those keys.
    void onKeyPressed(eng::KeyCode key);
    void startVersionUpPoll();
    void warmParticleCache();
    void showFirstMenu();

    bool m_ready = false;
    eng::TouchListener* m_touchListener = nullptr;
    eng::KeyboardListener* m_keyboardListener = nullptr;
};
