#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Mat4.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Size.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/DrawState.h"
#include "engine/render/PaintedCells.h"
#include "engine/render/Quad.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/ScreenCopy.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Viewport.h"

namespace eng {

class GLProgram;
class RenderBackend;

// The frame's command queue. The scene visit adds commands in visit order; render() then runs
// them in that order: consecutive quads with the same blend function and program become one draw
// call, custom commands run their call-backs, and render-target passes send what lies between
// their begin and end into a texture. With the textured coloured quad program one draw call
// samples up to DrawState::kMaxTextures textures (each quad picks its own), so a circle image and
// its label's glyph page alternating down the tree still batch; other programs batch by texture.
// Works the same on every backend.
class Renderer {
public:
    explicit Renderer(RenderBackend* backend);  // not owned; must outlive the renderer's use

    RenderBackend* getBackend() const { return m_backend; }

    // Where the design area lands in the window (pixels) and its size in points. Until it is
    // given the screen is empty: nothing drawn to it shows.
    void setScreen(const Viewport& viewportPixels, const Size& designSize);
    const Size& getDesignSize() const { return m_designSize; }
    // The window is cleared with this colour (the bars too) before anything is drawn.
    void setClearColor(const Color4F& color) { m_clearColor = color; }

    // Queueing, during the scene visit.
    void addCommand(const QuadCommand& command);
    void addCommand(const CustomCommand& command);
    // What is queued from here to the matching end goes into `target` (a render-target texture),
    // whose point coordinates run from (0, 0) to its content size. Cleared first when a colour is
    // given. Passes nest.
    void beginRenderTarget(Texture2D* target, const Color4F* clearColor);
    void endRenderTarget();

    // Runs the queue on the backend and empties it.
    void render();
    // Whether the queue would draw just what the last render() drew: the same screen, commands,
    // quads and textures, with the textures' pixels unchanged. A queue with custom commands or
    // render-target passes never repeats: what those draw is not known from the queue. The
    // window can then go on showing the last picture instead of drawing it again.
    bool queueRepeatsLastFrame() const;
    // Empties the queue without drawing anything.
    void discard();
    // On: the window keeps its pixels from one frame to the next (presenting copies them and
    // leaves them be), so a frame redraws only the pixels that the commands changed since the
    // last one: a menu whose items breathe redraws the items, not the screen. Off by default.
    void setScreenKept(bool kept);
    // The window no longer holds the last frame's pixels (lost, resized): the next frame draws
    // all of it.
    void forgetScreen() { m_screenKnown = false; }
    // Of the last render(): whether it drew the whole window, and if not, the disjoint
    // rectangles of pixels it may have changed (none: it changed nothing on the window).
    bool drewWholeScreen() const { return m_wholeScreen; }
    const std::vector<Viewport>& getScreenChanges() const { return m_screenChanges; }
    // Off: what the queue draws into the window is batched and counted as usual but not sent to
    // the backend, and the window is not cleared; render-target passes still draw. For frames
    // nobody looks at whose passes feed later frames (a blur's feedback). On by default.
    void setScreenOutput(bool on) { m_screenOutput = on; }
    bool hasScreenOutput() const { return m_screenOutput; }

    // Inside a custom command: draws a triangle strip at once into the current target.
    // `transform` maps the vertices to the target's points. Counts as one draw call. Custom
    // commands draw through it only: it keeps the target's painted area true.
    void drawTriangleStrip(const GLProgram* program, Texture2D* texture, const BlendFunc& blend,
                           const Color4F& color, const Mat4& transform, const Vertex* vertices,
                           std::size_t vertexCount);
    // The projection of the target being drawn into (the window or a render target).
    const Mat4& getProjection() const { return m_projection; }

    // Figures of the last render().
    int getDrawCallCount() const { return m_drawCalls; }
    int getCommandCount() const { return m_commands; }
    int getRenderTargetSwitchCount() const { return m_targetSwitches; }
    std::size_t getQuadCount() const { return m_lastQuadCount; }
    // Commands queued for the next render().
    std::size_t getQueuedCommandCount() const { return m_entries.size(); }

private:
    enum class Kind { Quads, Custom, BeginTarget, EndTarget };

    struct Entry {
        Kind kind = Kind::Quads;
        RefPtr<Texture2D> texture;  // the quads' texture or the pass target
        BlendFunc blend;
        const GLProgram* program = nullptr;
        std::size_t first = 0;  // first quad, or index of the custom command
        std::size_t count = 0;
        bool clear = false;
        Color4F clearColor;
        unsigned int revision = 0;  // the texture's, when queued

        bool sameAs(const Entry& o) const;
    };

    struct Target {
        Texture2D* texture = nullptr;
        Viewport viewport;
        Mat4 projection;
        bool own = true;  // false for an ignored pass, which draws into the target around it
    };

    Target screenTarget() const;
    Target textureTarget(Texture2D* texture) const;
    void bind(const Target& target);
    // Notes that `area` (pixels) of the bound render target may have changed.
    void paint(const Viewport& area);
    // Whether draws go to the backend now: always into a render target, into the window only
    // with screen output on.
    bool drawsNow() const { return m_screenOutput || m_boundTexture != nullptr; }
    void flush();
    // The texture slot `entry` takes in the batch begun by `head` whose quads end at `end` and
    // which samples `textures` so far (`textureCount`: a new one), or -1: it cannot join it.
    static int slotInBatch(const Entry& head, std::size_t end, Texture2D* const* textures,
                           int textureCount, const Entry& entry);
    // Adds the quads of `entry` to the open batch; false when they cannot share it.
    bool joinBatch(const Entry& entry);
    // Batches the quads of `entry`, flushing the open batch when they cannot join it.
    void batchQuads(const Entry& entry);
    // Leading quad commands of the queue that the last frame drew as well, on the same screen.
    std::size_t repeatedCommands() const;
    // Where the batch that command `n` joins begins: the commands before a batch's first draw
    // the same way whether or not the commands after them do.
    std::size_t batchStart(std::size_t n) const;
    // Pixels of the window that the quads of the first `commands` commands cover, overlaps
    // counted as often as they are drawn.
    double coveredPixels(std::size_t commands) const;
    // Draws the screen copy in place of the leading commands it stands for and answers how many
    // those are. Without a copy that fits, sets m_copyAfter when enough of the queue repeats that
    // the window is worth copying after that many commands.
    std::size_t drawScreenCopy();
    void takeScreenCopy();
    // With the window kept: works out which of its pixels this frame's commands change, from
    // how they differ from the last frame's, into m_screenChanges. False: draw it all.
    bool findScreenChanges();
    // In a frame drawn where it changed: whether the first draw into the window replaces every
    // pixel of the viewport, so the changes need no clear first.
    bool firstDrawReplacesChanges() const;
    // The quad commands of `entries` that draw into the window, in order, into `out`; false when
    // a custom command draws there (what it draws is not known from the queue).
    static bool windowQuadCommands(const std::vector<Entry>& entries,
                                   std::vector<std::size_t>& out);
    // Marks in `cells` the window pixels that `quad` covers.
    void markQuad(PaintedCells& cells, const Quad& quad, const Mat4& projection) const;
    // Marks in `cells` the pixels that the quads of `entry` (of the frame in `quads`) cover.
    void markQuads(PaintedCells& cells, const Entry& entry, const std::vector<Quad>& quads,
                   const Mat4& projection) const;

    RenderBackend* m_backend;
    Viewport m_screenViewport;
    Size m_designSize;
    Color4F m_clearColor{0.0f, 0.0f, 0.0f, 1.0f};

    std::vector<Entry> m_entries;
    std::vector<Quad> m_quads;
    std::vector<CustomCommand> m_customs;
    int m_openTargets = 0;
    bool m_screenOutput = true;

    // What the last render() drew, to tell a repeated frame.
    std::vector<Entry> m_lastEntries;
    std::vector<Quad> m_lastQuads;
    Viewport m_lastViewport;
    Size m_lastDesignSize;
    Color4F m_lastClearColor;
    bool m_lastValid = false;
    ScreenCopy m_screenCopy;
    std::size_t m_copyAfter = 0;
    bool m_screenKept = false;
    bool m_screenKnown = false;  // the window holds what the last frame drew
    bool m_wholeScreen = true;
    std::vector<Viewport> m_screenChanges;
    PaintedCells m_changedCells;
    std::vector<std::size_t> m_windowEntries[2];  // this frame's and the last, into the window

    // While rendering.
    Mat4 m_projection;
    Texture2D* m_boundTexture = nullptr;  // null: the window
    Viewport m_boundViewport;
    const Entry* m_batchHead = nullptr;
    Texture2D* m_batchTextures[DrawState::kMaxTextures] = {};
    int m_batchTextureCount = 0;
    std::vector<uint8_t> m_slots;  // texture slot of every quad of the frame
    // Of the batch being flushed: its rectangles, and those of each texture slot.
    std::vector<Viewport> m_clips;
    std::vector<Viewport> m_slotClips[DrawState::kMaxTextures];
    std::vector<Viewport> m_quadAreas;
    std::vector<std::pair<double, double>> m_stripPixels;  // a strip's vertices in pixels
    std::size_t m_batchFirst = 0;
    std::size_t m_batchCount = 0;

    int m_drawCalls = 0;
    int m_commands = 0;
    int m_targetSwitches = 0;
    std::size_t m_lastQuadCount = 0;
};

}  // namespace eng
