/*
 * Draws a glow around the lasers by passing images through a set of render textures built once by
 * init. Each frame runs drawStart, a queued visitCustom and drawEnd, in that order: the first
 * opens the laser image, the second fills it, the third closes it and derives the blurred glow and
 * echo from it. The list of collected lasers links the three: drawStart empties it first, so in a
 * frame with no laser the other two return at once. The echo needs state across frames, kept in
 * the ping-pong index and the flag that says its last image is usable.
 */
#include "game/widgets/CTilvBlur.h"

#include "engine/render/BlendFunc.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "game/app/CTilvDefine.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvLaser.h"

namespace {
// The glow lies below the laser image, so the sharp beams stay readable on top of it.
constexpr int kZOrderGlow = 10;
constexpr int kZOrderLaserImage = 11;
const eng::Color4F kTransparent{0.0f, 0.0f, 0.0f, 0.0f};

// The cast drops the fraction, so 127.9 gives 127. The value must lie within 0 to 255, since
// converting a float outside that range is undefined.
uint8_t byte(float value) {
    return static_cast<uint8_t>(value);
}
}  // namespace

CTilvBlur& CTilvBlur::GetInstance() {
    static CTilvBlur blur;
    return blur;
}

CTilvBlur::~CTilvBlur() = default;

// Reads m_width and m_height for the position, so init sets both before the first call. Small
// targets are centred on the window too. Returns null when the texture cannot be made.
eng::RenderTexture* CTilvBlur::makeTarget(eng::Node* host, int width, int height, int zOrder,
                                          bool additive) {
    eng::RenderTexture* target = eng::RenderTexture::create(width, height);
    if (target == nullptr) {
        return nullptr;
    }
    target->setPosition(eng::Vec2(m_width * 0.5f, m_height * 0.5f));
    if (additive) {
        target->getSprite()->setBlendFunc(eng::BlendFunc::additive());
    }
    host->addChild(target, zOrder);
    return target;
}

void CTilvBlur::init(eng::Node* host) {
    m_targets.clear();
    m_lasers.clear();
    m_pingPong[0] = nullptr;
    m_pingPong[1] = nullptr;
    m_pingIndex = 0;
    m_echoValid = false;
    m_stamp = nullptr;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    m_width = static_cast<int>(win.width);
    m_height = static_cast<int>(win.height);
    const int depth = CTilvDefine::getInstance()->m_blurDepth;
    // Leaving here keeps the target list empty, which nextPass answers with Pass::None.
    if (host == nullptr || m_width <= 0 || m_height <= 0 || depth < 2) {
        return;
    }
    m_pingPong[0] = makeTarget(host, m_width, m_height, kZOrderGlow, true);
    m_pingPong[1] = makeTarget(host, m_width, m_height, kZOrderGlow, true);
    // The order of these additions is fixed, because drawStart and drawEnd pick targets by index.
    // With a window of 640 by 960 and a depth of 8, the glow is 80 by 120 and the chain is 320 by
    // 480, 160 by 240 and 80 by 120.
    m_targets.emplace_back(makeTarget(host, m_width, m_height, kZOrderLaserImage, false));
    m_targets.emplace_back(makeTarget(host, m_width / depth, m_height / depth, kZOrderGlow, true));
    for (int k = 2; k <= depth; k *= 2) {
        m_targets.emplace_back(makeTarget(host, m_width / k, m_height / k, kZOrderGlow, true));
    }
    // After this loop the list is either complete or empty, so a check for empty is enough before
    // indexing it.
    for (const auto& target : m_targets) {
        if (!target) {
            // Too small a window for the chain: no blur rather than a broken one.
            m_targets.clear();
            break;
        }
    }
    // Nothing is in them until the first laser: shown, they would only cost their fill.
    hideAll();
    for (const auto& echo : m_pingPong) {
        if (echo) {
            echo->setVisible(false);
        }
    }
    // The stamp is never added to the host. It is visited by hand in stamp, and only this
    // reference keeps it alive.
    m_stamp = eng::Sprite::create();
    m_stamp->setBlendFunc(eng::BlendFunc::additive());
}

void CTilvBlur::hideAll() {
    for (const auto& target : m_targets) {
        target->setVisible(false);
    }
}

// Pass::None comes first because drawStart's reset branch uses both ping-pong images and the first
// two targets without checking them.
CTilvBlur::Pass CTilvBlur::nextPass() const {
    if (!CTilvSaveData::GetInstance().getVfxEnable() || m_targets.empty() || !m_pingPong[0] ||
        !m_pingPong[1]) {
        return Pass::None;
    }
    if (eng::Node* layer = CTilvLaser::getLayer()) {
        for (eng::Node* child : layer->getChildren()) {
            if (child->getTag() == CTilvLaser::kTagLaser) {
                return Pass::Active;
            }
        }
    }
    return Pass::Reset;
}

bool CTilvBlur::drawStart(eng::Renderer* renderer) {
    m_lasers.clear();
    const Pass pass = nextPass();
    if (pass == Pass::None) {
        return false;
    }
    if (pass == Pass::Reset || renderer == nullptr) {
        m_pingPong[0]->setVisible(false);
        m_pingPong[1]->setVisible(false);
        m_targets[0]->setVisible(false);
        m_targets[1]->setVisible(false);
        // The next laser then starts a fresh echo instead of picking up the image left from before
        // the pause.
        m_echoValid = false;
        return false;
    }
    // The layer needs no null check here, since Pass::Active is returned only after a laser was
    // found in it.
    for (eng::Node* child : CTilvLaser::getLayer()->getChildren()) {
        if (child->getTag() == CTilvLaser::kTagLaser) {
            m_lasers.emplace_back(static_cast<CTilvLaser*>(child));
        }
    }
    // No depth test and no matrix stack to save here: the renderer has neither.
    for (const auto& target : m_targets) {
        target->setVisible(true);
    }
    m_pingPong[0]->setVisible(true);
    m_pingPong[1]->setVisible(true);
    m_targets[0]->beginWithClear(renderer, kTransparent);
    return true;
}

bool CTilvBlur::visitCustom(eng::Renderer& renderer, const eng::Mat4& transform, bool flags) {
    if (m_lasers.empty()) {
        return false;
    }
    for (const auto& laser : m_lasers) {
        laser->visitCustom(renderer, transform, flags);
    }
    return true;
}

void CTilvBlur::stamp(eng::Renderer* renderer, eng::Texture2D* texture, const eng::Vec2& position,
                      float scale, const eng::Color3B& color) {
    m_stamp->setTexture(texture);
    m_stamp->setPosition(position);
    // Render targets hold their image upside down.
    m_stamp->setScale(scale, -scale);
    m_stamp->setColor(color);
    m_stamp->visit(renderer, eng::Mat4());
}

bool CTilvBlur::drawEnd(eng::Renderer* renderer) {
    if (m_lasers.empty() || renderer == nullptr) {
        return false;
    }
    const CTilvDefine& d = *CTilvDefine::getInstance();
    const int depth = d.m_blurDepth;
    eng::RenderTexture* laserImage = m_targets[0].get();
    laserImage->end(renderer);
    eng::Texture2D* t = laserImage->getTexture();

    // Each halving averages neighbouring pixels: the smallest level is a soft blur.
    std::size_t chain = 2;
    // The depth is read anew each frame, so the second condition keeps the loop within the targets
    // that init built.
    for (int k = 2; k <= depth && chain < m_targets.size(); k *= 2, ++chain) {
        eng::RenderTexture* next = m_targets[chain].get();
        next->beginWithClear(renderer, kTransparent);
        const eng::Vec2 centre(static_cast<float>(m_width) / k / 2.0f,
                               static_cast<float>(m_height) / k / 2.0f);
        // Each level is half the size of the one before, so a scale of 0.5 fills it exactly.
        stamp(renderer, t, centre, 0.5f, eng::Color3B::white());
        next->end(renderer);
        t = next->getTexture();
    }

    // Four taps a fraction of a point apart spread the smallest level a little further.
    eng::RenderTexture* glow = m_targets[1].get();
    glow->beginWithClear(renderer, kTransparent);
    const eng::Vec2 c(static_cast<float>(m_width / depth) / 2.0f,
                      static_cast<float>(m_height / depth) / 2.0f);
    const float o = d.m_blurTapOffset;
    const eng::Color3B tint = CTilvLaser::getLaserBlurColor();
    stamp(renderer, t, c + eng::Vec2(o, o), 1.0f, tint);
    stamp(renderer, t, c + eng::Vec2(o, -o), 1.0f, tint);
    stamp(renderer, t, c + eng::Vec2(-o, o), 1.0f, tint);
    stamp(renderer, t, c + eng::Vec2(-o, -o), 1.0f, tint);
    glow->end(renderer);

    // The echo: last frame's result, a little larger and darker, under this frame's glow.
    eng::RenderTexture* cur = m_pingPong[m_pingIndex].get();
    eng::RenderTexture* other = m_pingPong[1 - m_pingIndex].get();
    // The roles swap each frame, as a texture cannot be read while it is drawn into. With index 0,
    // image 0 is drawn from image 1; the next frame draws image 1 from image 0.
    m_pingIndex = 1 - m_pingIndex;
    cur->setVisible(true);
    other->setVisible(true);
    const eng::Vec2 centre(m_width * 0.5f, m_height * 0.5f);
    cur->beginWithClear(renderer, kTransparent);
    if (m_echoValid) {
        stamp(renderer, other->getTexture(), centre, d.m_blurEchoScale,
              eng::Color3B(byte(d.m_blurEchoColorR), byte(d.m_blurEchoColorG),
                           byte(d.m_blurEchoColorB)));
    }
    // Scaling by the depth brings the glow back to window size: 80 by 120 times 8 is 640 by 960.
    stamp(renderer, glow->getTexture(), centre, static_cast<float>(depth), eng::Color3B::white());
    cur->end(renderer);
    m_echoValid = true;

    // On screen: the sharp lasers over the accumulated glow.
    cur->setVisible(true);
    other->setVisible(false);
    // This also hides the laser image, so it has to come before the line that shows it again.
    hideAll();
    laserImage->setVisible(true);
    return true;
}

void CTilvBlur::addToDrawing(eng::Renderer* renderer, const eng::Mat4& transform) {
    if (!drawStart(renderer)) {
        return;
    }
    eng::CustomCommand command;
    command.transform = transform;
    command.func = [this](eng::Renderer& r, const eng::Mat4& t) { visitCustom(r, t, false); };
    // The command must be queued between drawStart and drawEnd to land in the open laser image.
    // Its body reads m_lasers, which is why drawEnd leaves that list filled.
    renderer->addCommand(command);
    drawEnd(renderer);
}
