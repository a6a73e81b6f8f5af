#pragma once

#include <cstdint>

#include "engine/core/Color.h"

namespace eng {

// The vertex colour of a node's displayed colour and opacity. Premultiplied textures take the
// colour multiplied by the opacity, so fading them out also darkens what they add.
inline Color4B vertexColor(const Color3B& color, uint8_t opacity, bool premultiplied) {
    if (!premultiplied) {
        return Color4B(color, opacity);
    }
    auto mul = [opacity](uint8_t c) {
        return static_cast<uint8_t>((static_cast<unsigned int>(c) * opacity + 127) / 255);
    };
    return {mul(color.r), mul(color.g), mul(color.b), opacity};
}

}  // namespace eng
