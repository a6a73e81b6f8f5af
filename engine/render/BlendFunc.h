#pragma once

namespace eng {

// A blend factor, named so the render layer needs no GL header.
enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstAlpha,
    OneMinusDstAlpha,
    DstColor,
    OneMinusDstColor,
};

// Source and destination factors of the blend equation (add).
struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    constexpr BlendFunc() = default;
    constexpr BlendFunc(BlendFactor s, BlendFactor d) : src(s), dst(d) {}
    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // Straight-alpha images, as decoded from PNG.
    static constexpr BlendFunc normal() {
        return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
    }
    // Images whose colour is already multiplied by alpha (render targets).
    static constexpr BlendFunc premultiplied() {
        return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
    }
    // Light adding up: glows, lasers, blur layers.
    static constexpr BlendFunc additive() { return {BlendFactor::One, BlendFactor::One}; }
    // Adding light weighted by the source alpha: particles.
    static constexpr BlendFunc additiveAlpha() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
    // No blending: the source replaces the destination.
    static constexpr BlendFunc opaque() { return {BlendFactor::One, BlendFactor::Zero}; }

    // A factor from its GL number, as description files store them (770 = source alpha); an
    // unknown number gives `fallback`.
    static constexpr BlendFactor factorFromGL(int value, BlendFactor fallback) {
        switch (value) {
            case 0:
                return BlendFactor::Zero;
            case 1:
                return BlendFactor::One;
            case 0x0300:
                return BlendFactor::SrcColor;
            case 0x0301:
                return BlendFactor::OneMinusSrcColor;
            case 0x0302:
                return BlendFactor::SrcAlpha;
            case 0x0303:
                return BlendFactor::OneMinusSrcAlpha;
            case 0x0304:
                return BlendFactor::DstAlpha;
            case 0x0305:
                return BlendFactor::OneMinusDstAlpha;
            case 0x0306:
                return BlendFactor::DstColor;
            case 0x0307:
                return BlendFactor::OneMinusDstColor;
            default:
                return fallback;
        }
    }
};

}  // namespace eng
