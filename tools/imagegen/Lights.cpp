#include "Lights.h"

#include <algorithm>
#include <cmath>

namespace imagegen {

namespace {

double gauss(double d, double sigma) {
    return std::exp(-(d * d) / (sigma * sigma));
}

// 1 well inside `edge`, falling smoothly to 0 at `edge`, so nothing is cut
// off at the border of the image.
double edgeWindow(double r, double edge, double width) {
    const double t = std::clamp((edge - r) / width, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

struct DiscLook {
    double rim;        // radius of the ring of light
    double core;       // brightness of the ring's crisp core
    double coreSigma;  // its half-width
    double innerGlow;  // glow spilling towards the centre
    double innerSigma;
    double outerGlow;  // halo outside the ring
    double outerSigma;
    double fill;  // even light over the whole face
};

// The hue of a disc's light: `deep` where the light is faint (the face and
// the halo), paling towards `hot` where it is brightest (the ring's core),
// as a glowing tube looks.
struct DiscHue {
    Rgb deep;
    Rgb hot;
};

Rgb mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void drawDisc(Canvas& c, const DiscLook& look, const DiscHue& hue) {
    const double half = c.width() / 2;
    c.radial(half, half, [&](double r) {
        const double d = r - look.rim;
        double a = look.core * gauss(d, look.coreSigma);
        if (d < 0) {
            a += look.innerGlow * gauss(d, look.innerSigma) + look.fill;
        } else {
            a += look.outerGlow * gauss(d, look.outerSigma) + look.fill * gauss(d, 1.2);
        }
        return std::min(a, 1.0) * edgeWindow(r, half - 0.5, 4.0);
    });
    c.colourise([&](double a) {
        const double t = std::clamp((a - 0.45) / 0.55, 0.0, 1.0);
        return mix(hue.deep, hue.hot, t * t * (3 - 2 * t));
    });
}

}  // namespace

// The plain disc of keys and most menu items: a thin ring of blue light
// around a faintly lit face, so white digits on it keep their contrast.
void drawLightCircle00(Canvas& c) {
    drawDisc(c, {26.0, 0.9, 1.2, 0.32, 3.8, 0.4, 2.3, 0.07},
             {{0.16, 0.50, 1.0}, {0.62, 0.86, 1.0}});
}

// The enemy's disc (and the bright menu items, the refusal flash): a wider,
// hotter ring of red light and a clearly lit face, deep red so that the
// questions' yellow, blue, green and violet keep their contrast on it.
void drawLightCircle01(Canvas& c) {
    drawDisc(c, {26.0, 0.85, 1.6, 0.5, 6.4, 0.55, 2.4, 0.16},
             {{1.0, 0.10, 0.08}, {1.0, 0.40, 0.32}});
}

// Bright along the centre row, fading to nothing at the top and bottom
// edges; constant along its length, so the trail's texture coordinates can
// run either way.
void drawLaser(Canvas& c) {
    const double mid = c.height() / 2;
    auto profile = [](double d) { return 0.8 * gauss(d, 0.16) + 0.35 * gauss(d, 0.45); };
    const double atEdge = profile(1.0);
    // Normalised on the two pixel rows either side of the centre line.
    const double peak = profile(0.5 / (mid * c.pixelsPerPoint())) - atEdge;
    c.field([&](double, double y) {
        const double d = std::abs(y - mid) / mid;
        return std::clamp((profile(d) - atEdge) / peak, 0.0, 1.0);
    });
}

void drawParticleGlow(Canvas& c) {
    const double half = c.width() / 2;
    c.radial(half, half, [&](double r) {
        return (0.72 * gauss(r, half * 0.25) + 0.28 * gauss(r, half * 0.55)) *
               edgeWindow(r, half, half * 0.3);
    });
}

void drawParticleShard(Canvas& c) {
    cairo_t* cr = c.cr();
    auto outline = [](cairo_t* g) {
        cairo_move_to(g, 6, 25);
        cairo_line_to(g, 13, 4);
        cairo_line_to(g, 26, 9);
        cairo_line_to(g, 21, 28);
        cairo_close_path(g);
    };
    c.glow(
        [&](Canvas& layer) {
            outline(layer.cr());
            layer.stroke(2.0);
        },
        1.5, 0.8);
    outline(cr);
    c.fill(0.3);
    outline(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
    // A glint across the face.
    cairo_move_to(cr, 12, 20);
    cairo_line_to(cr, 17, 9);
    c.stroke(0.8, 0.8);
}

void drawParticleSpark(Canvas& c) {
    const double half = c.width() / 2;
    auto rays = [half](cairo_t* g, double len, double waist) {
        cairo_new_sub_path(g);
        for (int i = 0; i < 8; ++i) {
            const double a = i * 3.14159265358979323846 / 4;
            const double r = (i % 2 == 0) ? len : waist;
            cairo_line_to(g, half + r * std::cos(a), half + r * std::sin(a));
        }
        cairo_close_path(g);
    };
    c.glow(
        [&](Canvas& layer) {
            rays(layer.cr(), half * 0.8, half * 0.12);
            layer.fill();
        },
        2.5, 0.9);
    c.radial(half, half, [&](double r) { return 0.9 * gauss(r, half * 0.16); });
    rays(c.cr(), half * 0.9, half * 0.06);
    c.fill();
}

void drawParticleRing(Canvas& c) {
    const double half = c.width() / 2;
    const double rim = half * 0.75;
    c.radial(half, half, [&](double r) {
        const double d = r - rim;
        return (0.9 * gauss(d, 1.6) + 0.3 * gauss(d, 5.0)) * edgeWindow(r, half, 2.0);
    });
}

void drawParticleDot(Canvas& c) {
    const double half = c.width() / 2;
    cairo_arc(c.cr(), half, half, half * 0.75, 0, 2 * 3.14159265358979323846);
    c.fill();
}

// The background's stars (bg.plist): drawn at 1 to 9 pixels, so the image
// is little more than that (8 points: 8 pixels at sd, 16 at hd) and holds a
// round, soft dot with nothing finer than the smallest star can show. A
// pointed star shape or a large image shrunk without mipmaps would shimmer
// as ragged specks while the particles drift and shrink.
void drawParticleStar(Canvas& c) {
    const double half = c.width() / 2;
    c.radial(half, half, [&](double r) {
        const double core = 1.1 * gauss(r, half * 0.42) + 0.25 * gauss(r, half * 0.7);
        return std::min(core, 1.0) * edgeWindow(r, half, half * 0.35);
    });
}

}  // namespace imagegen
