#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Rand48.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Vec2.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace eng {

class Plist;

// Particles emitted from this node's origin as a description file (.plist) says: the gravity
// kind (speed, angle, gravity, radial and tangential acceleration) or the radius kind (particles
// circling the origin while their radius moves from maxRadius to minRadius). Sizes, speeds and
// positions are in the node's points. The description's source position is not used: the node's
// position places the emitter. Steps with the scheduler's dt, so the time scale slows it too;
// draws as one quad command.
class ParticleSystem : public Node {
public:
    // Where particles live once emitted.
    enum class PositionType {
        FREE,      // in the world: moving the emitter (or its parents) leaves them behind
        RELATIVE,  // in the parent: they follow the parent but not the emitter
        GROUPED,   // in the emitter: they move with it
    };
    enum class EmitterMode { GRAVITY, RADIUS };
    static constexpr float kDurationInfinity = -1.0f;

    // The system described by the file, found through FileUtils; its texture beside the file or
    // through the search paths. Descriptions are parsed once per path and kept, so making the same
    // system again is cheap. Null (logged) when the file is missing or malformed.
    static ParticleSystem* create(const std::string& plistFile);
    // Back to a fresh start, for tests: the descriptions read so far (and the textures they hold)
    // are forgotten and the systems' seeds start again from the first.
    static void resetShared();
    // False for a run that never draws (a replay verified for its score): particles are still
    // born, age and die on time (their lifespans drawn from the same random sequence), but their
    // place, motion, colour and size, which only a picture shows, are never computed, and they
    // are not drawn. True by default and after resetShared().
    static void setMotionComputed(bool computed);
    ~ParticleSystem() override;

    // Starts emitting afresh; the particles alive are dropped.
    void resetSystem();
    // Stops emitting; the particles alive live out their lives.
    void stopSystem();
    bool isActive() const { return m_active; }
    // When set, the system removes itself from its parent (with clean-up) once it has stopped
    // and its last particle is gone.
    void setAutoRemoveOnFinish(bool autoRemove) { m_autoRemove = autoRemove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemove; }

    void setPositionType(PositionType type) { m_positionType = type; }
    PositionType getPositionType() const { return m_positionType; }
    // Seconds of emission, kDurationInfinity for ever.
    void setDuration(float seconds) { m_duration = seconds; }
    float getDuration() const { return m_duration; }
    // Particles per second.
    void setEmissionRate(float rate) { m_emissionRate = rate; }
    float getEmissionRate() const { return m_emissionRate; }
    // The most particles alive at once; lowering it drops the surplus.
    void setTotalParticles(int count);
    int getTotalParticles() const { return m_totalParticles; }
    int getParticleCount() const { return static_cast<int>(aliveCount()); }
    float getElapsed() const { return m_elapsed; }

    EmitterMode getEmitterMode() const;
    Texture2D* getTexture() const;
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    // Restarts this system's own random sequence (every system has one, apart from the game's).
    void setRandomSeed(long seed) { m_random.seed48(seed); }

    void update(float dt) override;
    void draw(Renderer* renderer, const Mat4& transform) override;

    // The description as read from the file; shared by every system made from it.
    struct Description;

protected:
    ParticleSystem() = default;

private:
    struct Particle {
        Vec2 origin;  // the emitter's origin at emission, in the space of the position type
        Vec2 pos;     // from the origin, in the node's points
        float color[4];
        float deltaColor[4];
        float size;
        float deltaSize;
        float rotation;
        float deltaRotation;
        float timeToLive;
        // gravity kind
        Vec2 dir;
        float radialAccel;
        float tangentialAccel;
        // radius kind
        float angle;
        float degreesPerSecond;
        float radius;
        float deltaRadius;
    };

    bool initWithDescription(std::shared_ptr<const Description> description);
    Vec2 emitterOrigin() const;
    void addParticle(const Vec2& origin);
    // A particle with its lifespan alone (no motion computed); its other draws are skipped.
    void addLifespan();
    // The lifespan of the next particle: the first of its draws.
    float drawLifespan();
    std::size_t aliveCount() const { return m_particles.size() + m_lifespans.size(); }
    void advance(Particle& p, float dt) const;
    // -1 .. 1
    float randomMinus1To1();

    std::shared_ptr<const Description> m_description;
    std::vector<Particle> m_particles;
    // Particles born without motion: the time each has left, in the order m_particles would
    // keep them (the same removals), so a shrinking maximum drops the same ones.
    std::vector<float> m_lifespans;
    std::vector<Quad> m_quads;  // storage for the command
    Rand48 m_random;
    // The draws a particle makes after its lifespan, at once.
    Rand48::Skip m_afterLifespan;
    PositionType m_positionType = PositionType::FREE;
    BlendFunc m_blend;
    float m_duration = kDurationInfinity;
    float m_emissionRate = 0.0f;
    int m_totalParticles = 0;
    float m_emitCounter = 0.0f;
    float m_elapsed = 0.0f;
    bool m_active = true;
    bool m_autoRemove = false;
};

}  // namespace eng
