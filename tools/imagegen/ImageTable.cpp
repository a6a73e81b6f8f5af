/*
 * Builds the list that ties each image's file name, folder and size to the code that draws it. Two
 * helpers wrap the 64-unit glyph functions, one at plain size and one doubled with a halo; the
 * other entries name their drawing function directly or, for the tips, bind a number to one.
 * Entries hold callables, so nothing is drawn while the list is built; that happens when an
 * entry's draw is called with a canvas.
 */
#include "ImageTable.h"

#include <cstdio>

#include "Icons.h"
#include "Lights.h"
#include "Tips.h"

namespace imagegen {

namespace {

// Button icons sit on a disc at 0.7 of their size; the background icons
// are the same shapes at twice the size, shown 2.5 times larger and faint,
// so they get a bolder line and a halo.
constexpr double kIconSize = 64;
constexpr double kIconShownScale = 0.7;
constexpr double kIconLine = kLineOnScreen / kIconShownScale;
constexpr double kBgIconSize = 128;
constexpr double kBgIconLine = 2.6;  // in the 64-unit glyph box
constexpr double kBgGlowRadius = 4.0;

using Glyph = void (*)(Canvas&, double);

ImageEntry icon(const std::string& name, Glyph g) {
    // The image's 64 points match the glyph box, so no scaling is needed. The lambda outlives this
    // call, hence the capture of g by value.
    return {name, "image/button", kIconSize, kIconSize, [g](Canvas& c) { g(c, kIconLine); }};
}

ImageEntry bgIcon(const std::string& name, Glyph g) {
    auto draw = [g](Canvas& c) {
        auto shape = [g](Canvas& layer) {
            cairo_scale(layer.cr(), kBgIconSize / kIconSize, kBgIconSize / kIconSize);
            // The halo's stroke is 2.6 * 1.6 = 4.16 box units, wider than the 2.6 of the crisp
            // shape drawn over it afterwards.
            g(layer, kBgIconLine * 1.6);
        };
        c.glow(shape, kBgGlowRadius, 0.8);
        // The doubling (128 / 64) must last for this glyph only; the restore gives the canvas back
        // with the transform it came with.
        cairo_save(c.cr());
        cairo_scale(c.cr(), kBgIconSize / kIconSize, kBgIconSize / kIconSize);
        g(c, kBgIconLine);
        cairo_restore(c.cr());
    };
    return {name, "image/BG", kBgIconSize, kBgIconSize, draw};
}

std::vector<ImageEntry> build() {
    std::vector<ImageEntry> t = {
        {"light_circle00.png", "image", 64, 64, drawLightCircle00},
        {"light_circle01.png", "image", 64, 64, drawLightCircle01},
        {"laser.png", "image", 64, 32, drawLaser},

        icon("icon_play.png", glyph::play),
        icon("icon_chess-40.png", glyph::chess),
        icon("icon_settings-4.png", glyph::settings),
        icon("icon_mobile-phone-8.png", glyph::mobilePhone),
        icon("icon_book.png", glyph::book),
        icon("icon_arrow-30_rev.png", glyph::arrowBack),
        icon("icon_twitter.png", glyph::share),
        icon("icon_multiply-2.png", glyph::multiply),
        icon("icon_circle-outline.png", glyph::circleOutline),
        icon("icon_headphones.png", glyph::headphones),
        icon("icon_picture.png", glyph::picture),
        icon("icon_filled-flag.png", glyph::flag),
        icon("icon_0.png", glyph::zero),
        icon("icon_message-outline.png", glyph::message),
        icon("icon_info-2.png", glyph::info),
        icon("icon_domain.png", glyph::globe),
        icon("icon_list-view.png", glyph::listView),
        {"icon_arrow-135.png", "image/button", 32, 32, drawPointerArrow},
        {"icon_star-2.png", "image/button", 28, 28, drawStar},
        {"icon_time.png", "image/button", 28, 28, drawTime},
        {"icon_private.png", "image/button", 28, 28, drawLock},
        {"icon_new-badge.png", "image/button", 32, 20, drawNewBadge},

        bgIcon("iconBg_play.png", glyph::play),
        bgIcon("iconBg_chess-40.png", glyph::chess),
        bgIcon("iconBg_settings-4.png", glyph::settings),
        bgIcon("iconBg_headphones.png", glyph::headphones),
        bgIcon("iconBg_picture.png", glyph::picture),
        bgIcon("iconBg_filled-flag.png", glyph::flag),
        bgIcon("iconBg_0.png", glyph::zero),

        {"particle_glow.png", "particle", 64, 64, drawParticleGlow},
        {"particle_shard.png", "particle", 32, 32, drawParticleShard},
        {"particle_spark.png", "particle", 64, 64, drawParticleSpark},
        {"particle_ring.png", "particle", 64, 64, drawParticleRing},
        {"particle_dot.png", "particle", 16, 16, drawParticleDot},
        {"particle_star.png", "particle", 8, 8, drawParticleStar},
    };
    // drawTip draws nothing for numbers outside 1 to 12, so raising this limit takes a new case
    // there too. The entry's std::string copies the local buffer, and "Tips_12.png" needs 12 of
    // its 16 bytes with the terminator.
    for (int n = 1; n <= 12; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "Tips_%02d.png", n);
        t.push_back({name, "image", 256, 160, [n](Canvas& c) { drawTip(c, n); }});
    }
    return t;
}

}  // namespace

// Built on the first call and kept until the program exits, so the reference stays valid between
// calls.
const std::vector<ImageEntry>& imageTable() {
    static const std::vector<ImageEntry> table = build();
    return table;
}

}  // namespace imagegen
