#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Mat4.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Vec2.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace eng {
class GLProgram;
class ParticleSystem;
class Renderer;
}  // namespace eng

// One laser shot: a glowing ribbon that flies an eased Bezier curve to its target and leaves a
// tapering trail behind it. The trail is a buffer of recent head positions (newest first) turned
// into one closed triangle strip on every change. The ordinary scene visit does not draw the
// ribbon: the screen blur calls visitCustom from inside its own pass, so the trail lands in the
// blurred image. Lives in the laser layer and removes itself once drained.
class CTilvLaser : public eng::Node {
public:
    static constexpr int kTagLaser = 2001;

    // The layer lasers and their volleys live in; the session hands over its laser layer.
    static void setLayer(eng::Node* layer);
    static eng::Node* getLayer();
    // Lasers in the laser layer now.
    static int getActiveNum();

    static CTilvLaser* create(const std::string& textureImage, float stroke, int maxPoints);
    ~CTilvLaser() override;

    virtual eng::Texture2D* getTexture() const { return m_texture.get(); }
    virtual void setTexture(eng::Texture2D* texture);
    virtual float getStroke() const { return m_stroke; }
    // `s` in points; kept in pixels (times the content scale factor).
    virtual void setStroke(float s);
    virtual float getDrainInterval() const { return m_drainInterval; }
    // Above 0: a drain tick every `t` seconds; otherwise no draining.
    virtual void setDrainInterval(float t);

    void setTimeScaleRate(float rate) { m_timeScaleRate = rate; }
    // The combo step of the volley, which picks the start sound.
    void setComboStep(int step) { m_comboStep = step; }

    // Records a new head position, filling gaps so neighbours are at most 10 units apart.
    void push(const eng::Vec2& position);
    // Rebuilds the strip from the points (at least 2).
    void populateVertices();
    // The strip is rebuilt when it is read (drawn, or asked for) rather than at each change of
    // the points, which comes many times a frame: a run that never draws never builds it. What
    // is drawn is what rebuilding at every change gave, since a draw reads only the vertices of
    // the points as they stand.
    void rebuildStripIfStale();
    // Drops up to `count` of the oldest points.
    void pop(int count);
    // One drain tick.
    void popLastOne(float dt);
    // The flight is over: the trail drains away faster and the laser then removes itself.
    void autoCleanup();
    // Starts the flight from `start` (after `delay`) to `target`, bending by `control`.
    void autoMove(const eng::Vec2& target, const eng::Vec2& control, const eng::Vec2& start,
                  float delay, bool withEffects, bool slowMotion);
    // The mover's per-frame step: records where it stands while the laser flies.
    void updatePosition(float dt);

    void callbackActionSetExplosion(eng::Node* node, void* data);
    // Time scale = data / 100 x the rate, for the slow-motion moment of the last laser.
    void callbackActionSetTimeScale(eng::Node* node, void* data);
    void callbackActionMoveDone(eng::Node* node, void* data);

    // Draws the ribbon as one additive triangle strip (at least 3 points, effects on). The laser
    // uses the transform of its last scene visit; `transform` and `flags` are not needed.
    void visitCustom(eng::Renderer& renderer, const eng::Mat4& transform, bool flags);

    // The laser layer's colour, which tints the glow: a fixed blue, or a random tint animation.
    static void createLaserBlurColorAnimation(bool random);
    static eng::Color3B getLaserBlurColor();

    // Remembers the transform for visitCustom; the ribbon itself is not queued here.
    void draw(eng::Renderer* renderer, const eng::Mat4& transform) override;

    // For tests and the blur.
    const std::vector<eng::Vec2>& getPoints() const { return m_points; }
    const std::vector<eng::Vec2>& getVertices() {
        rebuildStripIfStale();
        return m_vertices;
    }
    const std::vector<eng::Vec2>& getTexCoords() {
        rebuildStripIfStale();
        return m_texCoords;
    }
    bool isCleaningUp() const { return m_cleaningUp; }
    bool isMoving() const { return m_moving; }
    int getDrainPerTick() const { return m_drainPerTick; }
    eng::Node* getMover() const { return m_mover; }
    eng::ParticleSystem* getTailShine() const { return m_tailShine; }
    eng::ParticleSystem* getHeadGlow() const { return m_headGlow; }

private:
    CTilvLaser() = default;
    bool initLaser(const std::string& textureImage, float stroke, int maxPoints);
    // A restarted particle system as a child, emitting for `duration`; null when it is missing.
    eng::ParticleSystem* addParticles(const char* file, float duration);

    eng::RefPtr<eng::Texture2D> m_texture;
    int m_maxPoints = 0;
    std::vector<eng::Vec2> m_points;  // newest first
    std::vector<eng::Vec2> m_vertices;
    std::vector<eng::Vec2> m_texCoords;
    bool m_stripStale = false;                // the points changed since the strip was built
    std::vector<eng::Vertex> m_drawVertices;  // what the renderer reads: positions and tex coords
    bool m_cleaningUp = false;
    const eng::GLProgram* m_program = nullptr;
    eng::ParticleSystem* m_tailShine = nullptr;  // children, held as such
    eng::ParticleSystem* m_headGlow = nullptr;
    bool m_moving = false;
    eng::Node* m_mover = nullptr;  // a child
    bool m_withEffects = false;
    bool m_slowMotion = false;
    float m_timeScaleRate = 1.0f;
    int m_comboStep = 0;
    int m_vertexCapacity = 0;
    int m_drainPerTick = 1;
    float m_stroke = 0.0f;
    float m_drainInterval = 0.0f;
    eng::Mat4 m_modelView;
};
