/*
 * Draws a laser as a tapering triangle strip through a list of past positions, newest first.
 * autoMove sends a mover node along a curve; updatePosition pushes its place onto the front of the
 * list, a timer, once set, pops points off the tail, and visitCustom rebuilds the vertices if the
 * list has changed. When the flight is over, autoCleanup lets the timer drain the rest and take
 * the laser off its parent. The layer, its glow colour and the scheduler's time scale are shared
 * between lasers.
 */
#include "game/widgets/CTilvLaser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/action/BezierTo.h"
#include "engine/action/CallFuncN.h"
#include "engine/action/CallFuncND.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseInOut.h"
#include "engine/action/Sequence.h"
#include "engine/action/TintTo.h"
#include "engine/core/Rand48.h"
#include "engine/core/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/ParticleSystem.h"
#include "game/app/CTilvDefine.h"
#include "game/audio/CTilvSound.h"
#include "game/settings/CTilvSaveData.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// The laser layer's glow-tint animation, so a new volley can stop the last one's.
constexpr int kTagBlurColorAction = 10;
const char* const kDrainKey = "popLastOne";
const char* const kMoverKey = "updatePosition";
const char* const kShineParticles = "laserTailShain.plist";
const char* const kHeadParticles = "laserHead.plist";

const CTilvDefine& define() {
    return *CTilvDefine::getInstance();
}

bool vfxOn() {
    return CTilvSaveData::GetInstance().getVfxEnable();
}

eng::Scheduler* scheduler() {
    return eng::Director::getInstance()->getScheduler();
}

// atan2 with the edge cases spelled out: a zero-length segment points along +x, so the side
// vertices of piled-up copies of one point stand straight above and below it.
float segmentAngle(float dx, float dy) {
    if (dx == 0.0f) {
        return dy > 0.0f ? kPi / 2.0f : (dy < 0.0f ? -kPi / 2.0f : 0.0f);
    }
    // atan2 gives pi or -pi here depending on the sign of a zero dy; this settles on one of them.
    if (dx < 0.0f && dy == 0.0f) {
        return -kPi;
    }
    return std::atan2(dy, dx);
}

uint8_t channel(int32_t value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

namespace {
// Holds a reference, so the layer lives on until setLayer replaces it or is given null.
eng::RefPtr<eng::Node>& layerSlot() {
    static eng::RefPtr<eng::Node> layer;
    return layer;
}
}  // namespace

void CTilvLaser::setLayer(eng::Node* layer) {
    layerSlot() = layer;
}

eng::Node* CTilvLaser::getLayer() {
    return layerSlot().get();
}

int CTilvLaser::getActiveNum() {
    eng::Node* layer = getLayer();
    if (layer == nullptr) {
        return 0;
    }
    int count = 0;
    for (const eng::Node* child : layer->getChildren()) {
        count += child->getTag() == kTagLaser ? 1 : 0;
    }
    return count;
}

// The result is autoreleased: the caller has to add it to a parent or retain it before the pool is
// emptied. A laser that fails to initialise has not been given to the pool, so it is deleted
// directly.
CTilvLaser* CTilvLaser::create(const std::string& textureImage, float stroke, int maxPoints) {
    auto* laser = new CTilvLaser();
    if (!laser->init() || !laser->initLaser(textureImage, stroke, maxPoints)) {
        delete laser;
        return nullptr;
    }
    laser->autorelease();
    return laser;
}

CTilvLaser::~CTilvLaser() = default;

bool CTilvLaser::initLaser(const std::string& textureImage, float stroke, int maxPoints) {
    if (maxPoints < 2) {
        return false;
    }
    setColor(eng::Color3B::white());
    setOpacity(255);
    setTexture(eng::TextureCache::getInstance().addImage(textureImage));
    setStroke(stroke);
    m_maxPoints = maxPoints;
    // The head and the tail take one vertex each and the points between them two: 5 points need 1
    // + 3 * 2 + 1 = 8.
    m_vertexCapacity = 2 * maxPoints - 2;
    const auto capacity = static_cast<std::size_t>(m_vertexCapacity);
    m_vertices.assign(capacity, eng::Vec2());
    m_texCoords.assign(capacity, eng::Vec2());
    m_drawVertices.assign(capacity, eng::Vertex());
    m_points.reserve(static_cast<std::size_t>(maxPoints) + 1);
    m_timeScaleRate = define().m_laserTimeScaleRate;
    m_drainPerTick = define().m_laserDrainPerTick;
    m_cleaningUp = false;
    m_drainInterval = 0.0f;
    m_program = eng::GLProgram::positionTextureUniformColor();
    return true;
}

void CTilvLaser::setTexture(eng::Texture2D* texture) {
    if (m_texture.get() != texture) {
        m_texture = texture;
    }
}

// The width is baked into the vertices, so a change marks the strip stale. It is stored scaled: 10
// at a content scale of 2 becomes 20.
void CTilvLaser::setStroke(float s) {
    m_stripStale = true;
    m_stroke = s * eng::Director::getInstance()->getContentScaleFactor();
}

void CTilvLaser::setDrainInterval(float t) {
    m_drainInterval = t;
    if (t > 0.0f) {
        schedule([this](float dt) { popLastOne(dt); }, t, kDrainKey);
    } else {
        unschedule(kDrainKey);
    }
}

void CTilvLaser::push(const eng::Vec2& position) {
    for (eng::ParticleSystem* particles : {m_tailShine, m_headGlow}) {
        if (particles) {
            particles->setPosition(position);
        }
    }
    if (m_points.empty()) {
        m_points.push_back(position);
        return;
    }
    const eng::Vec2 head = m_points.front();
    const eng::Vec2 d = position - head;
    const float spacing = define().m_laserPointSpacing;
    const float dist = d.length();
    if (dist < spacing) {
        m_points.insert(m_points.begin(), position);
    } else {
        // The k new points go in front oldest-first, so the last one, the new head, is `position`.
        const int k = static_cast<int>(std::floor(dist / spacing + 1.0f));
        std::vector<eng::Vec2> fill(static_cast<std::size_t>(k));
        for (int j = 1; j <= k; ++j) {
            const eng::Vec2 p = j == k ? position : head + d * (static_cast<float>(j) / k);
            fill[static_cast<std::size_t>(k - j)] = p;
        }
        m_points.insert(m_points.begin(), fill.begin(), fill.end());
    }
    // The newest points are at the front, so shrinking the list drops the oldest.
    if (m_points.size() > static_cast<std::size_t>(m_maxPoints)) {
        m_points.resize(static_cast<std::size_t>(m_maxPoints));
    }
    m_stripStale = true;
}

void CTilvLaser::rebuildStripIfStale() {
    if (m_stripStale) {
        m_stripStale = false;
        populateVertices();
    }
}

// Lays the vertices out as the head, a pair for each inner point, then the tail. With 5 points and
// a stroke of 20 the pairs stand 16, 12 and 8 away from the centre line on either side.
void CTilvLaser::populateVertices() {
    const int n = static_cast<int>(m_points.size());
    if (n < 2 || 2 * n - 2 > m_vertexCapacity) {
        return;
    }
    const std::vector<eng::Vec2>& p = m_points;
    m_vertices[0] = p[0];
    m_texCoords[0] = eng::Vec2(0.0f, 0.5f);
    for (int i = 0; i + 3 <= n; ++i) {
        const eng::Vec2 from = p[static_cast<std::size_t>(i)];
        const eng::Vec2 to = p[static_cast<std::size_t>(i + 1)];
        const float theta = segmentAngle(to.x - from.x, to.y - from.y);
        // Widest just behind the head, narrowing linearly towards the tail.
        const float w = m_stroke - (m_stroke / static_cast<float>(n)) * static_cast<float>(i + 1);
        const eng::Vec2 normal(-std::sin(theta), std::cos(theta));
        const auto left = static_cast<std::size_t>(1 + 2 * i);
        m_vertices[left] = to + normal * w;
        m_texCoords[left] = eng::Vec2(0.0f, 1.0f);
        m_vertices[left + 1] = to - normal * w;
        m_texCoords[left + 1] = eng::Vec2(1.0f, 0.0f);
    }
    // The pair behind the head gets its own texture columns. The guard keeps index 2 in range when
    // maxPoints is 2. The tail is written after this because with two points it sits at index 1
    // and must win.
    if (m_vertexCapacity > 2) {
        m_texCoords[1] = eng::Vec2(0.25f, 1.0f);
        m_texCoords[2] = eng::Vec2(0.25f, 0.0f);
    }
    const auto tail = static_cast<std::size_t>(2 * n - 3);
    m_vertices[tail] = p[static_cast<std::size_t>(n - 1)];
    m_texCoords[tail] = eng::Vec2(0.75f, 0.5f);
}

// Takes points from the tail end. A count above the list's size empties it, and a negative one
// removes nothing.
void CTilvLaser::pop(int count) {
    const auto drop = static_cast<std::size_t>(std::max(0, count));
    m_points.resize(m_points.size() > drop ? m_points.size() - drop : 0);
    m_stripStale = true;
}

void CTilvLaser::popLastOne(float /*dt*/) {
    if (m_drainPerTick < 1) {
        return;
    }
    for (int i = 0; i < m_drainPerTick; ++i) {
        pop(1);
        // Below 3 points visitCustom draws nothing, so a laser in cleanup can go. Before cleanup
        // it stays, since the mover can still add points.
        if (m_cleaningUp && m_points.size() < 3) {
            m_points.clear();
            // Removal can drop the last reference; this one keeps the object alive until the
            // function returns.
            eng::RefPtr<CTilvLaser> keep(this);
            removeFromParentAndCleanup(true);
            return;
        }
    }
}

void CTilvLaser::autoCleanup() {
    m_cleaningUp = true;
    m_drainPerTick = define().m_laserCleanupDrainPerTick;
    // A drain that is already running keeps its interval; only the number of points taken per tick
    // changes.
    if (!(m_drainInterval > 0.0f)) {
        setDrainInterval(define().m_laserCleanupDrainInterval);
    }
    for (eng::ParticleSystem* particles : {m_tailShine, m_headGlow}) {
        if (particles) {
            particles->setDuration(define().m_laserCleanupEmitterDuration);
        }
    }
}

void CTilvLaser::autoMove(const eng::Vec2& target, const eng::Vec2& control, const eng::Vec2& start,
                          float delay, bool withEffects, bool slowMotion) {
    // Removal with cleanup ends the old mover's schedule and actions, so two movers do not feed
    // one trail.
    if (m_mover) {
        m_mover->removeFromParentAndCleanup(true);
    }
    m_mover = eng::Node::create();
    m_mover->setPosition(start);
    addChild(m_mover);
    // This runs during the delay too, so copies of the start point pile up until the mover sets
    // off.
    m_mover->schedule([this](float dt) { updatePosition(dt); }, 0.0f, kMoverKey);
    m_moving = true;
    m_withEffects = withEffects;
    m_slowMotion = slowMotion;
    m_tailShine = nullptr;
    m_headGlow = nullptr;

    // The time scale affects whatever the scheduler drives, so a launch ends a slowdown that
    // another laser started.
    scheduler()->setTimeScale(1.0f);

    if (withEffects && vfxOn()) {
        CTilvSound& sound = CTilvSound::GetInstance();
        sound.playSeLaserStart(m_comboStep);
        sound.playSeLaserParticle();
        m_tailShine = addParticles(kShineParticles, define().m_laserShineDuration);
        m_headGlow = addParticles(kHeadParticles, define().m_laserHeadDuration);
    }

    const CTilvDefine& d = define();
    auto* flight = eng::EaseInOut::create(
        eng::BezierTo::create(d.m_laserFlightTime, start, control, target), d.m_laserEaseRate);
    // The percentages travel inside the pointer argument itself; they are numbers and must not be
    // dereferenced.
    auto* slow = reinterpret_cast<void*>(static_cast<intptr_t>(d.m_laserSlowMotionPercent));
    auto* normal = reinterpret_cast<void*>(static_cast<intptr_t>(100));
    // The order is wait, fly, enlarge the shine, slow time, hold, restore time, clean up. The
    // callbacks use `this`, which works because the mover running them is the laser's own child.
    m_mover->runAction(eng::Sequence::create(
        eng::DelayTime::create(delay), flight, eng::CallFuncN::create([this](eng::Node* node) {
            callbackActionSetExplosion(node, nullptr);
        }),
        eng::CallFuncND::create(
            [this](eng::Node* node, void* data) { callbackActionSetTimeScale(node, data); }, slow),
        eng::DelayTime::create(d.m_laserSlowMotionTime),
        eng::CallFuncND::create(
            [this](eng::Node* node, void* data) { callbackActionSetTimeScale(node, data); },
            normal),
        eng::CallFuncN::create(
            [this](eng::Node* node) { callbackActionMoveDone(node, nullptr); })));
}

// Sampling has to stop once cleanup begins: the mover still rests on the target, and its pushes
// would refill the trail while the timer drains it.
void CTilvLaser::updatePosition(float /*dt*/) {
    if (m_mover && m_moving && !m_cleaningUp) {
        push(m_mover->getPosition());
    }
}

eng::ParticleSystem* CTilvLaser::addParticles(const char* file, float duration) {
    eng::ParticleSystem* particles = eng::ParticleSystem::create(file);
    if (particles == nullptr) {
        return nullptr;
    }
    particles->resetSystem();
    particles->setVisible(true);
    addChild(particles, 0);
    particles->setDuration(duration);
    return particles;
}

void CTilvLaser::callbackActionSetExplosion(eng::Node* /*node*/, void* /*data*/) {
    if (vfxOn() && m_withEffects && m_tailShine) {
        m_tailShine->setScale(m_tailShine->getScale() * define().m_laserExplosionScale);
    }
}

// Turns the percentage into a factor: 50 with a rate of 0.8 gives 0.4, and 100 gives the rate
// itself. A rate of 0 would stop time, so only positive rates are applied.
void CTilvLaser::callbackActionSetTimeScale(eng::Node* /*node*/, void* data) {
    const auto percent = static_cast<float>(reinterpret_cast<intptr_t>(data));
    if (m_slowMotion && getActiveNum() <= define().m_laserSlowMotionMaxLasers &&
        m_timeScaleRate > 0.0f) {
        scheduler()->setTimeScale(percent / 100.0f * m_timeScaleRate);
    }
}

// The end point is pushed first because the last sample may lie short of it; autoCleanup then
// closes the trail to updatePosition.
void CTilvLaser::callbackActionMoveDone(eng::Node* node, void* /*data*/) {
    if (node) {
        push(node->getPosition());
    }
    autoCleanup();
}

// Only stores the transform. visitCustom ignores its own argument and draws with this one, so draw
// has to run before it in a frame.
void CTilvLaser::draw(eng::Renderer* /*renderer*/, const eng::Mat4& transform) {
    m_modelView = transform;
}

void CTilvLaser::visitCustom(eng::Renderer& renderer, const eng::Mat4& /*transform*/,
                             bool /*flags*/) {
    const std::size_t n = m_points.size();
    if (n < 3 || !vfxOn()) {
        return;
    }
    rebuildStripIfStale();
    const eng::Color3B& c = getColor();
    const eng::Color4F color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, getOpacity() / 255.0f);
    // Copies the whole buffer, but only the first 2 * n - 2 vertices are drawn, so leftovers from
    // a longer trail stay out of sight.
    for (std::size_t i = 0; i < m_drawVertices.size(); ++i) {
        eng::Vertex& v = m_drawVertices[i];
        v.x = m_vertices[i].x;
        v.y = m_vertices[i].y;
        v.u = m_texCoords[i].x;
        v.v = m_texCoords[i].y;
    }
    renderer.drawTriangleStrip(m_program, m_texture.get(), eng::BlendFunc::additive(), color,
                               m_modelView, m_drawVertices.data(), 2 * n - 2);
}

// Gives the shared layer a fixed colour, or a start colour that tints towards a random one. A tint
// still running is stopped first, as it would overwrite the new colour.
void CTilvLaser::createLaserBlurColorAnimation(bool random) {
    eng::Node* layer = getLayer();
    if (!vfxOn() || layer == nullptr) {
        return;
    }
    const CTilvDefine& d = define();
    layer->stopActionByTag(kTagBlurColorAction);
    if (!random) {
        layer->setColor(eng::Color3B(channel(d.m_laserBlurColorR), channel(d.m_laserBlurColorG),
                                     channel(d.m_laserBlurColorB)));
        return;
    }
    layer->setColor(eng::Color3B(channel(d.m_laserRandomColorR), channel(d.m_laserRandomColorG),
                                 channel(d.m_laserRandomColorB)));
    eng::Rand48& rand = eng::Rand48::shared();
    // In double, so a draw just below 1 stays below the maximum.
    const auto draw = [&]() {
        // A draw of 1073741824 gives u = 0.5, and with a maximum of 255 the channel becomes
        // floor(127.5) = 127.
        const double u = static_cast<double>(rand.next()) / 2147483648.0;
        return channel(static_cast<int32_t>(std::floor(u * d.m_laserRandomColorMax)));
    };
    // Drawn in separate statements because C++ leaves the evaluation order of function arguments
    // open, and the order decides which channel gets which draw.
    const uint8_t r = draw();
    const uint8_t g = draw();
    const uint8_t b = draw();
    eng::Action* tint = layer->runAction(eng::TintTo::create(d.m_laserRandomTintTime, r, g, b));
    tint->setTag(kTagBlurColorAction);
}

// While a tint is running this is the colour of the moment, not the one it is heading for.
eng::Color3B CTilvLaser::getLaserBlurColor() {
    eng::Node* layer = getLayer();
    return layer ? layer->getColor() : eng::Color3B::white();
}
