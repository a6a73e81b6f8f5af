#pragma once

#include <cstddef>

#include "engine/core/RefPtr.h"
#include "engine/core/Size.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Viewport.h"

namespace eng {

// A copy of the window's design area as it stood after the first commands of a frame: while
// those repeat frame after frame (a game standing still behind a dialog whose buttons shine), a
// frame draws the copy in their place and only the commands after them. The copy has the
// viewport's pixels, is sampled at the nearest texel and replaces what is under it, so what it
// gives back is exactly what drawing the commands gave.
class ScreenCopy {
public:
    // The texture to copy the window's `viewport` into, made anew when the size changed.
    Texture2D* prepare(const Viewport& viewport);
    // The copy now holds the first `commands` commands of the frame drawn into `viewport`.
    void hold(const Viewport& viewport, std::size_t commands);
    // Drops the copy and its storage.
    void forget();

    // How many leading commands the copy stands for (0: none).
    std::size_t getCommands() const { return m_commands; }
    const Viewport& getViewport() const { return m_viewport; }
    Texture2D* getTexture() const { return m_texture.get(); }
    // The quad drawing the copy over a design area of `designSize` points.
    static Quad quadOver(const Size& designSize);

private:
    RefPtr<Texture2D> m_texture;
    Viewport m_viewport;
    std::size_t m_commands = 0;
};

}  // namespace eng
