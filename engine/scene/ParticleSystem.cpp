/*
 * Turns a particle description into a live emitter node that ages, moves, emits and draws its
 * particles. create finds or parses a description, shares it through a cache keyed by full path,
 * and gives the new system its own seed and its own copy of the adjustable settings. From then on
 * update ages and moves the living, emits new particles and ends the run, while draw turns the
 * survivors into quads. A process-wide switch chooses between full particles and bare lifespans;
 * both consume the random sequence identically, so births and deaths fall at the same moments
 * either way. That equality rests on drawsAfterLifespan matching the draws in addParticle.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Plist.h"
#include "engine/resources/TextureCache.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;
// A cap far above any effect, so a broken description cannot ask for unbounded memory.
constexpr int kMaxParticlesCap = 10000;
// The ranges of a description's numbers: far beyond any effect of the game, small enough that
// a particle's sums stay finite over its whole life.
constexpr float kMaxSeconds = 3600.0f;
constexpr float kMaxEmissionRate = 100000.0f;  // particles per second
constexpr float kMaxDegrees = 3600.0f;         // angles, spins and turns per second
constexpr float kMaxDistance = 10000.0f;       // points: position variance and radii
constexpr float kMaxSize = 2048.0f;            // points
constexpr float kMaxSpeed = 10000.0f;          // points per second, and per second squared
// Sums of frame times miss whole particles by a hair without it.
constexpr float kEmitSlack = 1e-4f;

// The blend factors of the GL enum values descriptions use.
bool blendFactorFromGL(int value, BlendFactor& out) {
    // An unlisted value leaves out untouched and returns false, which makes readDescription reject
    // the whole file instead of guessing a factor.
    switch (value) {
        case 0:
            out = BlendFactor::Zero;
            return true;
        case 1:
            out = BlendFactor::One;
            return true;
        case 770:
            out = BlendFactor::SrcAlpha;
            return true;
        case 771:
            out = BlendFactor::OneMinusSrcAlpha;
            return true;
        case 772:
            out = BlendFactor::DstAlpha;
            return true;
        case 773:
            out = BlendFactor::OneMinusDstAlpha;
            return true;
        default:
            return false;
    }
}

float clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

constexpr long kFirstSeed = 1;

// A function-local static, so the slot exists from its first use whatever the initialisation order
// of other files. Access is a plain read and write with no locking.
long& seedSlot() {
    static long seed = kFirstSeed;
    return seed;
}

// Read afresh on each update, not stored per system, so flipping it also affects systems already
// running. A system can then hold full particles and bare lifespans at once, which is why
// aliveCount adds both lists.
bool& motionComputed() {
    static bool computed = true;
    return computed;
}

// A seed per system, so effects differ from one another yet every run repeats.
long nextSeed() {
    // The first system gets 1, the next 2, and so on. A system made from a cached description
    // takes a seed too, so the order of creation decides which sequence an effect gets; a create
    // that fails while reading takes none.
    return seedSlot()++;
}

}  // namespace

// Filled once by readDescription and afterwards held through pointers to const, because several
// systems read the same instance. Anything one system may change has to be copied into that
// system, as initWithDescription does.
struct ParticleSystem::Description {
    EmitterMode mode = EmitterMode::GRAVITY;
    int maxParticles = 0;
    float duration = kDurationInfinity;
    float emissionRate = 0.0f;
    float life = 0.0f, lifeVar = 0.0f;
    float angle = 0.0f, angleVar = 0.0f;
    Vec2 posVar;
    float startSize = 0.0f, startSizeVar = 0.0f, endSize = 0.0f, endSizeVar = 0.0f;
    float startColor[4] = {}, startColorVar[4] = {}, endColor[4] = {}, endColorVar[4] = {};
    float startSpin = 0.0f, startSpinVar = 0.0f, endSpin = 0.0f, endSpinVar = 0.0f;
    // gravity kind
    Vec2 gravity;
    float speed = 0.0f, speedVar = 0.0f;
    float radialAccel = 0.0f, radialAccelVar = 0.0f;
    float tangentialAccel = 0.0f, tangentialAccelVar = 0.0f;
    // radius kind
    float startRadius = 0.0f, startRadiusVar = 0.0f, endRadius = 0.0f, endRadiusVar = 0.0f;
    float rotatePerSecond = 0.0f, rotatePerSecondVar = 0.0f;

    BlendFunc blend = BlendFunc::normal();
    // Keeps the texture referenced for as long as the cache or a living system holds the
    // description.
    RefPtr<Texture2D> texture;
};

namespace {

// The draws addParticle makes after a particle's lifespan: place (2), start and end colour
// (8), start size (1) and end size (1, unless the end size is "the start size"), start and end
// spin (2), angle (1), and three of its kind (speed and two accelerations, or two radii and a
// turn rate).
int drawsAfterLifespan(const ParticleSystem::Description& d) {
    // Gives 17 draws when the start size is kept and 18 when there is a finish size. Any draw
    // added to or removed from addParticle must be counted here as well, or lifespans differ
    // between the two kinds of run; the assert there catches it in debug builds.
    return 2 + 8 + 1 + (d.endSize >= 0.0f ? 1 : 0) + 2 + 1 + 3;
}

// The texture beside the description (in a resolution directory there, or right beside it), or
// by name through the search paths.
Texture2D* loadTexture(const std::string& plistPath, const std::string& name) {
    // A description without a texture is still accepted: its system runs and ages particles, but
    // draw returns early.
    if (name.empty()) {
        return nullptr;
    }
    FileUtils& files = FileUtils::getInstance();
    // For "fx/fire.plist", "spark.png" and a resolution directory "hd", the order is
    // "fx/hd/spark.png", then "fx/spark.png", then plain "spark.png" through the search paths. A
    // name starting with a slash goes straight to the last step.
    const std::size_t slash = plistPath.find_last_of('/');
    if (slash != std::string::npos && name[0] != '/') {
        const std::string dir = plistPath.substr(0, slash + 1);
        for (const std::string& res : files.getSearchResolutionsOrder()) {
            const std::string candidate = dir + res + "/" + name;
            if (files.isFileExist(candidate)) {
                return TextureCache::getInstance().addImage(candidate);
            }
        }
        if (files.isFileExist(dir + name)) {
            return TextureCache::getInstance().addImage(dir + name);
        }
    }
    return TextureCache::getInstance().addImage(name);
}

bool readDescription(const Plist& plist, const std::string& path, ParticleSystem::Description& d,
                     std::string& error) {
    using Mode = ParticleSystem::EmitterMode;
    if (plist.getType() != Plist::Type::Dict) {
        error = "the top level is not a dictionary";
        return false;
    }
    const int type = plist.getInt("emitterType", 0);
    if (type != 0 && type != 1) {
        error = "unknown emitterType " + std::to_string(type);
        return false;
    }
    d.mode = type == 1 ? Mode::RADIUS : Mode::GRAVITY;
    d.maxParticles = plist.getInt("maxParticles", 0);
    // Checked before anything is sized by it, since initWithDescription reserves this many
    // particles up front. Unlike the fields below, a bad count rejects the file instead of being
    // clamped.
    if (d.maxParticles <= 0 || d.maxParticles > kMaxParticlesCap) {
        error = "maxParticles must be 1.." + std::to_string(kMaxParticlesCap);
        return false;
    }
    // Every number within what an effect on a phone screen can use: a value out of range (a
    // size of 1e30, an emission rate of 1e39) is clamped with one line naming the field.
    auto field = [&](const std::string& key, float fallback, float lo, float hi) {
        const float v = plist.getFloat(key, fallback);
        if (v >= lo && v <= hi) {
            return v;
        }
        const float clamped = v > hi ? hi : lo;  // NaN cannot come from the reader
        log("ParticleSystem: \"%s\": %s is %g, out of %g..%g; %g is used", path.c_str(),
            key.c_str(), static_cast<double>(v), static_cast<double>(lo), static_cast<double>(hi),
            static_cast<double>(clamped));
        return clamped;
    };
    // The lower limit is the endless marker, so anything below -1 becomes endless. Values between
    // -1 and 0 pass unchanged, and update treats them as endless too because it tests for a
    // duration of at least 0.
    d.duration = field("duration", ParticleSystem::kDurationInfinity,
                       ParticleSystem::kDurationInfinity, kMaxSeconds);
    // Must be read before emissionRate, whose fallback divides by it.
    d.life = field("particleLifespan", 0.0f, 0.0f, kMaxSeconds);
    d.lifeVar = field("particleLifespanVariance", 0.0f, -kMaxSeconds, kMaxSeconds);
    // Without a rate in the file, the fallback is the one that keeps the system about full: 100
    // particles living 2 seconds give 50 per second. The fallback passes through the same clamp,
    // so 10000 particles living 0.01 seconds ask for 1000000 and get 100000.
    d.emissionRate = field("emissionRate", d.life > 0.0f ? d.maxParticles / d.life : 0.0f, 0.0f,
                           kMaxEmissionRate);
    d.angle = field("angle", 0.0f, -kMaxDegrees, kMaxDegrees);
    d.angleVar = field("angleVariance", 0.0f, -kMaxDegrees, kMaxDegrees);
    d.posVar = Vec2(field("sourcePositionVariancex", 0.0f, -kMaxDistance, kMaxDistance),
                    field("sourcePositionVariancey", 0.0f, -kMaxDistance, kMaxDistance));
    d.startSize = field("startParticleSize", 0.0f, 0.0f, kMaxSize);
    d.startSizeVar = field("startParticleSizeVariance", 0.0f, -kMaxSize, kMaxSize);
    // -1: the start size throughout.
    d.endSize = field("finishParticleSize", -1.0f, -1.0f, kMaxSize);
    // Both spellings of the key are accepted; the capitalised one wins when both are present.
    const char* endSizeVarKey = plist.find("FinishParticleSizeVariance")
                                    ? "FinishParticleSizeVariance"
                                    : "finishParticleSizeVariance";
    d.endSizeVar = field(endSizeVarKey, 0.0f, -kMaxSize, kMaxSize);
    static const char* const kChannels[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int c = 0; c < 4; ++c) {
        const std::string ch = kChannels[c];
        d.startColor[c] = field("startColor" + ch, 1.0f, 0.0f, 1.0f);
        d.startColorVar[c] = field("startColorVariance" + ch, 0.0f, -1.0f, 1.0f);
        d.endColor[c] = field("finishColor" + ch, 1.0f, 0.0f, 1.0f);
        d.endColorVar[c] = field("finishColorVariance" + ch, 0.0f, -1.0f, 1.0f);
    }
    d.startSpin = field("rotationStart", 0.0f, -kMaxDegrees, kMaxDegrees);
    d.startSpinVar = field("rotationStartVariance", 0.0f, -kMaxDegrees, kMaxDegrees);
    d.endSpin = field("rotationEnd", 0.0f, -kMaxDegrees, kMaxDegrees);
    d.endSpinVar = field("rotationEndVariance", 0.0f, -kMaxDegrees, kMaxDegrees);
    d.gravity = Vec2(field("gravityx", 0.0f, -kMaxSpeed, kMaxSpeed),
                     field("gravityy", 0.0f, -kMaxSpeed, kMaxSpeed));
    d.speed = field("speed", 0.0f, -kMaxSpeed, kMaxSpeed);
    d.speedVar = field("speedVariance", 0.0f, -kMaxSpeed, kMaxSpeed);
    d.radialAccel = field("radialAcceleration", 0.0f, -kMaxSpeed, kMaxSpeed);
    d.radialAccelVar = field("radialAccelVariance", 0.0f, -kMaxSpeed, kMaxSpeed);
    d.tangentialAccel = field("tangentialAcceleration", 0.0f, -kMaxSpeed, kMaxSpeed);
    d.tangentialAccelVar = field("tangentialAccelVariance", 0.0f, -kMaxSpeed, kMaxSpeed);
    // The file's maximum is where a particle starts and its minimum where it ends. Their order is
    // not checked, so a minimum above the maximum makes the particles spiral outwards.
    d.startRadius = field("maxRadius", 0.0f, -kMaxDistance, kMaxDistance);
    d.startRadiusVar = field("maxRadiusVariance", 0.0f, -kMaxDistance, kMaxDistance);
    d.endRadius = field("minRadius", 0.0f, -kMaxDistance, kMaxDistance);
    d.endRadiusVar = field("minRadiusVariance", 0.0f, -kMaxDistance, kMaxDistance);
    d.rotatePerSecond = field("rotatePerSecond", 0.0f, -kMaxDegrees, kMaxDegrees);
    d.rotatePerSecondVar = field("rotatePerSecondVariance", 0.0f, -kMaxDegrees, kMaxDegrees);

    // The defaults are source alpha and one minus source alpha, ordinary transparency.
    const int src = plist.getInt("blendFuncSource", 770);
    const int dst = plist.getInt("blendFuncDestination", 771);
    if (!blendFactorFromGL(src, d.blend.src) || !blendFactorFromGL(dst, d.blend.dst)) {
        error = "unsupported blend function " + std::to_string(src) + ", " + std::to_string(dst);
        return false;
    }
    // A null texture is no error here, so the description still loads and is cached.
    d.texture = loadTexture(path, plist.getString("textureFileName", ""));
    // Textures are premultiplied, and so are the vertex colours drawn with them: weighting the
    // source by its alpha once more would darken every particle.
    if (d.texture && d.texture->hasPremultipliedAlpha() && d.blend.src == BlendFactor::SrcAlpha) {
        d.blend.src = BlendFactor::One;
    }
    return true;
}

std::unordered_map<std::string, std::shared_ptr<const ParticleSystem::Description>>&
descriptionCache() {
    static std::unordered_map<std::string, std::shared_ptr<const ParticleSystem::Description>>
        cache;
    return cache;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    // The resolved path is the cache key, so different names that resolve to one file share a
    // description.
    const std::string path = FileUtils::getInstance().fullPathForFilename(plistFile);
    if (path.empty()) {
        log("ParticleSystem: cannot find \"%s\"", plistFile.c_str());
        return nullptr;
    }
    auto& cache = descriptionCache();
    auto found = cache.find(path);
    std::shared_ptr<const Description> description;
    if (found != cache.end()) {
        description = found->second;
    } else {
        Plist plist;
        // Failures are not cached: a missing or malformed file is read and logged again on the
        // next call.
        if (!Plist::load(path, plist)) {
            return nullptr;  // logged by the reader
        }
        auto d = std::make_shared<Description>();
        std::string error;
        if (!readDescription(plist, path, *d, error)) {
            log("ParticleSystem: \"%s\" is not a particle description: %s", plistFile.c_str(),
                error.c_str());
            return nullptr;
        }
        description = d;
        cache[path] = description;
    }
    auto* system = new ParticleSystem();
    if (!system->initWithDescription(std::move(description))) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

void ParticleSystem::resetShared() {
    // Systems still alive keep their descriptions through their own shared pointers; just the
    // cache's hold on them ends.
    descriptionCache().clear();
    seedSlot() = kFirstSeed;
    motionComputed() = true;
}

void ParticleSystem::setMotionComputed(bool computed) {
    motionComputed() = computed;
}

ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::initWithDescription(std::shared_ptr<const Description> description) {
    m_description = std::move(description);
    // Seeding comes before any draw. setRandomSeed can replace this seed later.
    m_random.seed48(nextSeed());
    // Worked out once, because the number of draws depends on the description alone, and reused
    // for each particle that addLifespan makes.
    m_afterLifespan = Rand48::skipOf(static_cast<unsigned>(drawsAfterLifespan(*m_description)));
    m_totalParticles = m_description->maxParticles;
    m_particles.reserve(static_cast<std::size_t>(m_totalParticles));
    // From here these are the system's own values, so the setters change this system and leave
    // others made from the same file alone.
    m_duration = m_description->duration;
    m_emissionRate = m_description->emissionRate;
    m_blend = m_description->blend;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    scheduleUpdate();
    return true;
}

ParticleSystem::EmitterMode ParticleSystem::getEmitterMode() const {
    return m_description->mode;
}

Texture2D* ParticleSystem::getTexture() const {
    return m_description->texture.get();
}

void ParticleSystem::resetSystem() {
    // The random sequence is not restarted, so a second run gives different particles from the
    // first unless setRandomSeed is called.
    m_active = true;
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
    m_particles.clear();
    m_lifespans.clear();
}

void ParticleSystem::stopSystem() {
    m_active = false;
    m_elapsed = m_duration;
    // Drops the fraction of a particle saved up so far.
    m_emitCounter = 0.0f;
}

void ParticleSystem::setTotalParticles(int count) {
    m_totalParticles = std::clamp(count, 0, kMaxParticlesCap);
    const auto total = static_cast<std::size_t>(m_totalParticles);
    // Full particles are cut first, then bare lifespans fill what room is left. With a new maximum
    // of 10, 4 particles and 9 lifespans, the lifespans shrink to 6. The first cut also keeps the
    // subtraction below from wrapping under zero.
    if (m_particles.size() > total) {
        m_particles.resize(total);
    }
    if (aliveCount() > total) {
        m_lifespans.resize(total - m_particles.size());
    }
}

float ParticleSystem::randomMinus1To1() {
    return m_random.nextUnit() * 2.0f - 1.0f;
}

Vec2 ParticleSystem::emitterOrigin() const {
    switch (m_positionType) {
        case PositionType::FREE:
            // The node's own (0, 0) seen from the world or, for RELATIVE, from the parent. draw
            // applies the inverse of the same kind of transform, so the two switches must stay in
            // step.
            return getNodeToWorldTransform().transformPoint(Vec2());
        case PositionType::RELATIVE:
            return getNodeToParentTransform().transformPoint(Vec2());
        case PositionType::GROUPED:
            break;
    }
    return Vec2();
}

float ParticleSystem::drawLifespan() {
    const Description& d = *m_description;
    // The variance may exceed the lifespan: life 1 with variance 2 and a draw of -0.75 gives -0.5,
    // a particle born dead, which both callers discard.
    return d.life + d.lifeVar * randomMinus1To1();
}

void ParticleSystem::addParticle(const Vec2& origin) {
    const Description& d = *m_description;
#ifndef NDEBUG
    // Copied before the first draw, so that the end of this method can replay the same number of
    // steps and compare the states.
    Rand48 skipped = m_random;
#endif
    Particle p{};
    p.timeToLive = drawLifespan();
    // Leaves after a single draw, exactly as addLifespan does, so the two kinds of run stay in
    // step here too. It also keeps the divisions by timeToLive below away from zero.
    if (p.timeToLive <= 0.0f) {
        return;
    }
    p.origin = origin;
    p.pos = Vec2(d.posVar.x * randomMinus1To1(), d.posVar.y * randomMinus1To1());
    for (int c = 0; c < 4; ++c) {
        const float start = clamp01(d.startColor[c] + d.startColorVar[c] * randomMinus1To1());
        const float end = clamp01(d.endColor[c] + d.endColorVar[c] * randomMinus1To1());
        p.color[c] = start;
        // Change per second, so the end value is reached as life runs out: from 1 to 0 over 2
        // seconds is -0.5 per second. Size, rotation and radius work the same way.
        p.deltaColor[c] = (end - start) / p.timeToLive;
    }
    p.size = std::max(0.0f, d.startSize + d.startSizeVar * randomMinus1To1());
    // A finish size of -1 keeps the start size.
    if (d.endSize >= 0.0f) {
        const float end = std::max(0.0f, d.endSize + d.endSizeVar * randomMinus1To1());
        p.deltaSize = (end - p.size) / p.timeToLive;
    }
    // Rotation stays in degrees until draw converts it, whereas the emission angle below becomes
    // radians at once.
    p.rotation = d.startSpin + d.startSpinVar * randomMinus1To1();
    const float endSpin = d.endSpin + d.endSpinVar * randomMinus1To1();
    p.deltaRotation = (endSpin - p.rotation) / p.timeToLive;

    const float angle = (d.angle + d.angleVar * randomMinus1To1()) * kPi / 180.0f;
    if (d.mode == EmitterMode::GRAVITY) {
        const float speed = d.speed + d.speedVar * randomMinus1To1();
        // dir is a velocity, not a unit vector: angle 90 and speed 50 give about (0, 50).
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = d.radialAccel + d.radialAccelVar * randomMinus1To1();
        p.tangentialAccel = d.tangentialAccel + d.tangentialAccelVar * randomMinus1To1();
    } else {
        p.radius = d.startRadius + d.startRadiusVar * randomMinus1To1();
        const float endRadius = d.endRadius + d.endRadiusVar * randomMinus1To1();
        p.deltaRadius = (endRadius - p.radius) / p.timeToLive;
        p.angle = angle;
        // Holds radians per second despite its name, because advance adds it to an angle in
        // radians: 180 in the file becomes about 3.14.
        p.degreesPerSecond =
            (d.rotatePerSecond + d.rotatePerSecondVar * randomMinus1To1()) * kPi / 180.0f;
        p.pos = Vec2(std::cos(angle), std::sin(angle)) * p.radius;
    }
#ifndef NDEBUG
    // addLifespan skips as many draws as were made here after the lifespan.
    skipped.next();
    // One step for the lifespan, then the counted skip, must land on the state the real draws
    // reached.
    skipped.skip(m_afterLifespan);
    assert(skipped.state() == m_random.state());
#endif
    m_particles.push_back(p);
}

void ParticleSystem::addLifespan() {
    const float life = drawLifespan();
    if (life <= 0.0f) {
        return;
    }
    // The draws a drawn run makes for this particle's place, looks and motion, made and left
    // unused, so that the next particle gets the lifespan it gets in a drawn run.
    m_random.skip(m_afterLifespan);
    m_lifespans.push_back(life);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    const Description& d = *m_description;
    if (d.mode == EmitterMode::GRAVITY) {
        // Outward from the emission origin, so a positive radial acceleration pushes particles
        // away and a negative one pulls them back.
        const Vec2 radial = p.pos.normalized();
        const Vec2 tangential = radial.perp();
        const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + d.gravity;
        // Velocity changes first and the new velocity moves the particle, so the path depends
        // slightly on the frame length.
        p.dir += accel * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Position is recomputed from angle and radius, not accumulated, so gravity and dir play
        // no part in this kind.
        p.pos = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    for (int c = 0; c < 4; ++c) {
        p.color[c] = clamp01(p.color[c] + p.deltaColor[c] * dt);
    }
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    // Age and move the living first, so particles born this frame start at the emitter.
    const bool move = motionComputed();
    for (std::size_t i = 0; i < m_lifespans.size();) {
        float& life = m_lifespans[i];
        life -= dt;
        if (life <= 0.0f) {
            // The last entry fills the gap and i stays put, so the moved entry, not yet aged this
            // frame, is handled next. The loop over m_particles removes in the same way, which
            // keeps the order of both lists alike; changing one means changing the other.
            life = m_lifespans.back();
            m_lifespans.pop_back();
            continue;
        }
        ++i;
    }
    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        if (move) {
            advance(p, dt);
        }
        ++i;
    }

    if (m_active && m_emissionRate > 0.0f) {
        const auto total = static_cast<std::size_t>(m_totalParticles);
        // Grows while there is room. At 30 per second and 60 frames per second it gains 0.5 a
        // frame, so one particle is born every second frame.
        if (aliveCount() < total) {
            m_emitCounter += dt * m_emissionRate;
        }
        // Computed once, so particles born in one update share their origin.
        const Vec2 origin = move ? emitterOrigin() : Vec2();
        // One try per free slot at most: a particle born dead (no lifespan) fills none, and a
        // huge counter minus one is the same float, so the count alone could loop for ever.
        std::size_t tries = total - std::min(total, aliveCount());
        while (m_emitCounter >= 1.0f - kEmitSlack && tries > 0) {
            if (move) {
                addParticle(origin);
            } else {
                addLifespan();
            }
            // With the slack, a counter of 0.99995 yields a particle and leaves -0.00005. The
            // remainder is carried over, so the slack does not raise the long-run rate.
            m_emitCounter -= 1.0f;
            --tries;
        }
        if (aliveCount() >= total) {
            m_emitCounter = 0.0f;  // a full system does not save up a burst
        }
    }
    if (m_active) {
        // Counted after emission, so the update that reaches the duration still emits; a duration
        // of 0 gets one update's worth.
        m_elapsed += dt;
        if (m_duration >= 0.0f && m_elapsed >= m_duration - kEmitSlack) {
            stopSystem();
        }
    }
    // Kept last because the parent may hold the final reference, after which no member may be
    // touched.
    if (!m_active && aliveCount() == 0 && m_autoRemove && getParent() != nullptr) {
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer* renderer, const Mat4& transform) {
    Texture2D* texture = m_description->texture.get();
    if (renderer == nullptr || texture == nullptr || m_particles.empty()) {
        return;
    }
    // Origins back from the space they were kept in to this node's.
    Mat4 toNode;
    // A FREE particle born with the emitter at x 100 gets origin -50 once the emitter stands at
    // 150, so it stays put on screen. Its offset pos is added in node space, so it still follows
    // the node's present rotation and scale.
    if (m_positionType == PositionType::FREE) {
        toNode = getNodeToWorldTransform().inverse();
    } else if (m_positionType == PositionType::RELATIVE) {
        toNode = getNodeToParentTransform().inverse();
    }
    const bool premultiplied = texture->hasPremultipliedAlpha();
    const float opacity = getDisplayedOpacity() / 255.0f;
    m_quads.clear();
    for (const Particle& p : m_particles) {
        const Vec2 centre = toNode.transformPoint(p.origin) + p.pos;
        const float a = p.color[3] * opacity;
        // For a premultiplied texture the colour is scaled by alpha as well: full red at alpha 0.5
        // becomes 128, 0, 0, 128. Otherwise the colour stays whole and the blend function applies
        // the alpha.
        const float k = premultiplied ? a : 1.0f;
        auto channel = [](float v) { return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f); };
        const Color4B color(channel(p.color[0] * k), channel(p.color[1] * k),
                            channel(p.color[2] * k), channel(a));
        const float h = p.size * 0.5f;
        // Degrees clockwise, as node rotations turn.
        const float r = -p.rotation * kPi / 180.0f;
        // Half the size is folded into both terms, so corner takes plain signs. At size 32 and
        // rotation 90, c is 0 and s is -16, which sends the top right corner to (16, -16) from the
        // centre, a clockwise quarter turn.
        const float c = std::cos(r) * h;
        const float s = std::sin(r) * h;
        auto corner = [&](float x, float y) {
            return Vec2(centre.x + x * c - y * s, centre.y + x * s + y * c);
        };
        const Vec2 bl = corner(-1.0f, -1.0f);
        const Vec2 br = corner(1.0f, -1.0f);
        const Vec2 tl = corner(-1.0f, 1.0f);
        const Vec2 tr = corner(1.0f, 1.0f);
        Quad q;
        // The vertical texture coordinate is 1 at the bottom and 0 at the top.
        q.bl = {bl.x, bl.y, color, 0.0f, 1.0f};
        q.br = {br.x, br.y, color, 1.0f, 1.0f};
        q.tl = {tl.x, tl.y, color, 0.0f, 0.0f};
        q.tr = {tr.x, tr.y, color, 1.0f, 0.0f};
        m_quads.push_back(q);
    }
    QuadCommand command;
    // The command gets a pointer into m_quads, so the vector must stay unchanged while the command
    // is waiting to be drawn. Keeping it as a member also reuses its memory from frame to frame.
    command.quads = m_quads.data();
    command.quadCount = m_quads.size();
    command.texture = texture;
    command.blend = m_blend;
    command.transform = transform;
    renderer->addCommand(command);
}

}  // namespace eng
