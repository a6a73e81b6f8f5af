// Checks the generated images in the build's asset tree: every file the
// game loads is there at sd and hd, drawn white on transparent (the two
// discs in their own hue: red for enemies, blue for keys), and the lights
// have the shapes the game's additive blending relies on.

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct Expected {
    const char* name;
    const char* folder;
    int width;  // at sd, where one design point is one pixel
    int height;
};

const Expected kImages[] = {
    {"light_circle00.png", "image", 64, 64},
    {"light_circle01.png", "image", 64, 64},
    {"laser.png", "image", 64, 32},
    {"icon_play.png", "image/button", 64, 64},
    {"icon_chess-40.png", "image/button", 64, 64},
    {"icon_settings-4.png", "image/button", 64, 64},
    {"icon_mobile-phone-8.png", "image/button", 64, 64},
    {"icon_book.png", "image/button", 64, 64},
    {"icon_arrow-30_rev.png", "image/button", 64, 64},
    {"icon_twitter.png", "image/button", 64, 64},
    {"icon_multiply-2.png", "image/button", 64, 64},
    {"icon_circle-outline.png", "image/button", 64, 64},
    {"icon_headphones.png", "image/button", 64, 64},
    {"icon_picture.png", "image/button", 64, 64},
    {"icon_filled-flag.png", "image/button", 64, 64},
    {"icon_0.png", "image/button", 64, 64},
    {"icon_message-outline.png", "image/button", 64, 64},
    {"icon_info-2.png", "image/button", 64, 64},
    {"icon_domain.png", "image/button", 64, 64},
    {"icon_list-view.png", "image/button", 64, 64},
    {"icon_arrow-135.png", "image/button", 32, 32},
    {"icon_star-2.png", "image/button", 28, 28},
    {"icon_time.png", "image/button", 28, 28},
    {"icon_private.png", "image/button", 28, 28},
    {"icon_new-badge.png", "image/button", 32, 20},
    {"iconBg_play.png", "image/BG", 128, 128},
    {"iconBg_chess-40.png", "image/BG", 128, 128},
    {"iconBg_settings-4.png", "image/BG", 128, 128},
    {"iconBg_headphones.png", "image/BG", 128, 128},
    {"iconBg_picture.png", "image/BG", 128, 128},
    {"iconBg_filled-flag.png", "image/BG", 128, 128},
    {"iconBg_0.png", "image/BG", 128, 128},
    {"particle_glow.png", "particle", 64, 64},
    {"particle_shard.png", "particle", 32, 32},
    {"particle_spark.png", "particle", 64, 64},
    {"particle_ring.png", "particle", 64, 64},
    {"particle_dot.png", "particle", 16, 16},
    {"particle_star.png", "particle", 8, 8},
    {"Tips_01.png", "image", 256, 160},
    {"Tips_02.png", "image", 256, 160},
    {"Tips_03.png", "image", 256, 160},
    {"Tips_04.png", "image", 256, 160},
    {"Tips_05.png", "image", 256, 160},
    {"Tips_06.png", "image", 256, 160},
    {"Tips_07.png", "image", 256, 160},
    {"Tips_08.png", "image", 256, 160},
    {"Tips_09.png", "image", 256, 160},
    {"Tips_10.png", "image", 256, 160},
    {"Tips_11.png", "image", 256, 160},
    {"Tips_12.png", "image", 256, 160},
};

// A decoded RGBA image with straight (not premultiplied) alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    bool empty() const { return rgba.empty(); }
    int alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
    const unsigned char* pixel(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
    // Bilinear alpha at a point in pixel units (pixel centres at +0.5).
    double alphaAt(double x, double y) const {
        const double fx = std::clamp(x - 0.5, 0.0, width - 1.0);
        const double fy = std::clamp(y - 0.5, 0.0, height - 1.0);
        const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
        const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
        const double tx = fx - x0, ty = fy - y0;
        return (alpha(x0, y0) * (1 - tx) + alpha(x1, y0) * tx) * (1 - ty) +
               (alpha(x0, y1) * (1 - tx) + alpha(x1, y1) * tx) * ty;
    }
};

Image load(const std::string& folder, const std::string& res, const std::string& name) {
    const std::string path = std::string(KOBETA_ASSET_DIR) + "/" + folder + "/" + res + "/" + name;
    Image img;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &img.width, &img.height, &channels, 4);
    if (data != nullptr) {
        img.rgba.assign(data, data + static_cast<size_t>(img.width) * img.height * 4);
        stbi_image_free(data);
    }
    return img;
}

Image loadNamed(const std::string& name, const std::string& res) {
    for (const auto& e : kImages) {
        if (name == e.name) {
            return load(e.folder, res, e.name);
        }
    }
    return {};
}

double meanAlpha(const Image& img) {
    double sum = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            sum += img.alpha(x, y);
        }
    }
    return sum / (static_cast<double>(img.width) * img.height * 255.0);
}

// Mean alpha around the circle of radius r (pixels) about the image centre,
// and the spread between the brightest and darkest sample on it.
struct Ring {
    double mean;
    double spread;
};

Ring ringAt(const Image& img, double r) {
    const double cx = img.width / 2.0, cy = img.height / 2.0;
    double lo = 1e9, hi = -1e9, sum = 0;
    const int samples = 72;
    for (int i = 0; i < samples; ++i) {
        const double a = i * 2 * M_PI / samples;
        const double v = img.alphaAt(cx + r * std::cos(a), cy + r * std::sin(a));
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        sum += v;
    }
    return {sum / samples, hi - lo};
}

TEST(ImageAssets, EveryImageExistsAtSdAndTwiceThatSizeAtHd) {
    for (const auto& e : kImages) {
        const Image sd = load(e.folder, "sd", e.name);
        const Image hd = load(e.folder, "hd", e.name);
        ASSERT_FALSE(sd.empty()) << e.folder << "/sd/" << e.name;
        ASSERT_FALSE(hd.empty()) << e.folder << "/hd/" << e.name;
        EXPECT_EQ(sd.width, e.width) << e.name;
        EXPECT_EQ(sd.height, e.height) << e.name;
        EXPECT_EQ(hd.width, 2 * e.width) << e.name;
        EXPECT_EQ(hd.height, 2 * e.height) << e.name;
    }
}

// The two discs carry their hue in the image (the game draws them untinted):
// every other image is white, so that a tint gives it its colour.
bool isColouredDisc(const std::string& name) {
    return name == "light_circle00.png" || name == "light_circle01.png";
}

TEST(ImageAssets, ImagesAreWhiteOnTransparentAndShowTheSameAtBothResolutions) {
    for (const auto& e : kImages) {
        const bool coloured = isColouredDisc(e.name);
        const Image sd = load(e.folder, "sd", e.name);
        const Image hd = load(e.folder, "hd", e.name);
        ASSERT_FALSE(sd.empty() || hd.empty()) << e.name;
        for (const Image* img : {&sd, &hd}) {
            int opaque = 0;
            int transparent = 0;
            for (int y = 0; y < img->height; ++y) {
                for (int x = 0; x < img->width; ++x) {
                    const unsigned char* p = img->pixel(x, y);
                    if (p[3] > 200) {
                        ++opaque;
                    }
                    if (p[3] == 0) {
                        ++transparent;
                    }
                    // Tinting multiplies the colour, so every visible pixel,
                    // however faint, must be white: no dark fringes. A disc
                    // has its hue instead, but at full value: its faint
                    // parts are faint by their coverage, not darker colour.
                    if (p[3] > 0 && coloured) {
                        ASSERT_GE(std::max({p[0], p[1], p[2]}), 250)
                            << e.name << " at " << x << "," << y << " rgba " << int(p[0]) << " "
                            << int(p[1]) << " " << int(p[2]) << " " << int(p[3]);
                    } else if (p[3] > 0) {
                        ASSERT_TRUE(p[0] >= 250 && p[1] >= 250 && p[2] >= 250)
                            << e.name << " at " << x << "," << y << " rgba " << int(p[0]) << " "
                            << int(p[1]) << " " << int(p[2]) << " " << int(p[3]);
                    }
                }
            }
            EXPECT_GT(opaque, 0) << e.name << " has nothing bright in it";
            EXPECT_GT(transparent, 0) << e.name << " has no transparent background";
        }
        // hd is the same drawing with twice the pixels: same coverage.
        const double a = meanAlpha(sd), b = meanAlpha(hd);
        EXPECT_NEAR(a, b, 0.02 + 0.12 * std::max(a, b)) << e.name;
    }
}

TEST(ImageAssets, LightsFadeOutBeforeTheImageBorder) {
    // Drawn additively and scaled up (the refusal flash grows a disc
    // sevenfold), so a light cut off at its border would show a square.
    for (const char* name : {"light_circle00.png", "light_circle01.png", "particle_glow.png",
                             "particle_ring.png", "particle_spark.png"}) {
        for (const char* res : {"sd", "hd"}) {
            const Image img = loadNamed(name, res);
            ASSERT_FALSE(img.empty()) << name;
            int worst = 0;
            for (int i = 0; i < img.width; ++i) {
                worst = std::max({worst, img.alpha(i, 0), img.alpha(i, img.height - 1),
                                  img.alpha(0, i), img.alpha(img.width - 1, i)});
            }
            EXPECT_LE(worst, 2) << name << " " << res;
        }
    }
}

// Radial profile checks: symmetric about the centre, one peak at the
// expected fraction of the half-size, and falling smoothly on both sides
// of it (no rings of banding, no dark band inside the light).
struct RadialCase {
    const char* name;
    double peakFrom;  // peak radius as a fraction of the half-size
    double peakTo;
};

TEST(ImageAssets, DiscsAndGlowsAreRadiallySymmetricWithOnePeakWhereExpected) {
    const RadialCase cases[] = {
        {"light_circle00.png", 0.78, 0.86},  // a ring of light around a dim face
        {"light_circle01.png", 0.78, 0.86},
        {"particle_ring.png", 0.7, 0.8},
        {"particle_glow.png", 0.0, 0.05},  // white centre fading out
    };
    for (const auto& c : cases) {
        for (const char* res : {"sd", "hd"}) {
            const Image img = loadNamed(c.name, res);
            ASSERT_FALSE(img.empty()) << c.name;
            const double half = img.width / 2.0;
            const int steps = static_cast<int>(half);
            std::vector<Ring> rings;
            for (int i = 0; i <= steps; ++i) {
                rings.push_back(ringAt(img, half * i / steps));
            }
            std::vector<double> profile;
            for (int i = 0; i <= steps; ++i) {
                // Bilinear sampling on a steep slope varies with the angle by
                // up to about half the change over one pixel; anything beyond
                // that is a shape that is not round.
                const double before = i > 0 ? std::abs(rings[i].mean - rings[i - 1].mean) : 0;
                const double after = i < steps ? std::abs(rings[i + 1].mean - rings[i].mean) : 0;
                const double noise = 0.6 * std::max(before, after);
                EXPECT_LE(rings[i].spread, 6.0 + noise) << c.name << " " << res << " radius " << i;
                profile.push_back(rings[i].mean);
            }
            const auto peak = std::max_element(profile.begin(), profile.end());
            const double peakAt = static_cast<double>(peak - profile.begin()) / steps;
            EXPECT_GE(peakAt, c.peakFrom) << c.name << " " << res;
            EXPECT_LE(peakAt, c.peakTo) << c.name << " " << res;
            EXPECT_GE(*peak, 240.0) << c.name << " " << res;
            // Monotonic away from the peak, allowing for sampling noise.
            for (auto it = peak; it + 1 != profile.end(); ++it) {
                EXPECT_LE(*(it + 1), *it + 1.0) << c.name << " " << res << " outside";
            }
            for (auto it = peak; it != profile.begin(); --it) {
                EXPECT_LE(*(it - 1), *it + 1.0) << c.name << " " << res << " inside";
            }
        }
    }
}

TEST(ImageAssets, BrightDiscHasTheBrighterFaceAndBothKeepLabelsReadable) {
    for (const char* res : {"sd", "hd"}) {
        const Image plain = loadNamed("light_circle00.png", res);
        const Image bright = loadNamed("light_circle01.png", res);
        ASSERT_FALSE(plain.empty() || bright.empty());
        const double pc = ringAt(plain, 0).mean;
        const double bc = ringAt(bright, 0).mean;
        EXPECT_GT(bc, pc + 20) << res;
        // White digits and icons sit on the centre: it must stay well below white.
        EXPECT_LT(bc, 128) << res;
        EXPECT_GT(pc, 5) << res;  // still a lit face, not an empty ring
    }
}

TEST(ImageAssets, LaserIsAHorizontalRibbonBrightestOnTheCentreRow) {
    for (const char* res : {"sd", "hd"}) {
        const Image img = loadNamed("laser.png", res);
        ASSERT_FALSE(img.empty());
        const int mid = img.height / 2;
        for (int x = 0; x < img.width; ++x) {
            // The same across its whole length.
            for (int y = 0; y < img.height; ++y) {
                ASSERT_NEAR(img.alpha(x, y), img.alpha(0, y), 1) << res << " " << x << "," << y;
            }
        }
        EXPECT_GE(std::max(img.alpha(0, mid - 1), img.alpha(0, mid)), 250) << res;
        EXPECT_LE(img.alpha(0, 0), 2) << res;
        EXPECT_LE(img.alpha(0, img.height - 1), 2) << res;
        for (int y = 0; y + 1 < mid; ++y) {
            EXPECT_LE(img.alpha(0, y), img.alpha(0, y + 1)) << res << " row " << y;
        }
        for (int y = mid; y + 1 < img.height; ++y) {
            EXPECT_GE(img.alpha(0, y), img.alpha(0, y + 1)) << res << " row " << y;
        }
        // Symmetric about the centre line.
        for (int y = 0; y < img.height; ++y) {
            EXPECT_NEAR(img.alpha(0, y), img.alpha(0, img.height - 1 - y), 1) << res;
        }
    }
}

// The colour that a disc adds to the screen, as hue (degrees), saturation
// and value, averaged over its visible pixels: each pixel weighs by its
// coverage, and the hue is a circular mean weighted by saturation, so grey
// pixels do not pull it anywhere.
struct MeanHue {
    double hue;         // 0..360, red at 0, blue at 240
    double saturation;  // coverage-weighted mean HSV saturation, 0..1
};

MeanHue meanHue(const Image& img) {
    double sx = 0, sy = 0, sat = 0, weight = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const unsigned char* p = img.pixel(x, y);
            if (p[3] == 0) {
                continue;
            }
            const double r = p[0] / 255.0, g = p[1] / 255.0, b = p[2] / 255.0;
            const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
            const double s = hi > 0 ? (hi - lo) / hi : 0;
            double h = 0;
            if (hi > lo) {
                if (hi == r) {
                    h = 60 * std::fmod((g - b) / (hi - lo) + 6, 6.0);
                } else if (hi == g) {
                    h = 60 * ((b - r) / (hi - lo) + 2);
                } else {
                    h = 60 * ((r - g) / (hi - lo) + 4);
                }
            }
            const double a = p[3] / 255.0;
            sx += a * s * std::cos(h * M_PI / 180);
            sy += a * s * std::sin(h * M_PI / 180);
            sat += a * s;
            weight += a;
        }
    }
    double hue = std::atan2(sy, sx) * 180 / M_PI;
    if (hue < 0) {
        hue += 360;
    }
    return {hue, weight > 0 ? sat / weight : 0};
}

// Signed difference of two hues, -180..180.
double hueDistance(double a, double b) {
    return std::remainder(a - b, 360.0);
}

TEST(ImageAssets, GoldenDiscColoursEnemiesRedKeysBlue) {
    // The design's "Red Circle" (enemies, light_circle01) and "Blue Circle"
    // (keys, light_circle00). Swapped or grey discs fail.
    const struct {
        const char* name;
        double hue;  // target, degrees
        double tolerance;
    } cases[] = {
        {"light_circle01.png", 0, 25},    // red: magenta-red to orange-red
        {"light_circle00.png", 220, 25},  // blue: azure to pure blue
    };
    for (const auto& c : cases) {
        for (const char* res : {"sd", "hd"}) {
            const Image img = loadNamed(c.name, res);
            ASSERT_FALSE(img.empty()) << c.name << " " << res;
            const MeanHue m = meanHue(img);
            EXPECT_GT(m.saturation, 0.4) << c.name << " " << res << " is nearly grey";
            EXPECT_LE(std::abs(hueDistance(m.hue, c.hue)), c.tolerance)
                << c.name << " " << res << " mean hue " << m.hue;
        }
    }
    // And the two are far apart: a player tells them at a glance.
    for (const char* res : {"sd", "hd"}) {
        const double red = meanHue(loadNamed("light_circle01.png", res)).hue;
        const double blue = meanHue(loadNamed("light_circle00.png", res)).hue;
        EXPECT_GE(std::abs(hueDistance(red, blue)), 120) << res;
    }
}

// Draws `img` as the GL backend draws a particle: a square quad of `size`
// screen pixels centred at (cx, cy), sampled at each pixel centre with
// bilinear filtering, clamped to the edge, no mipmaps. Returns the alpha per
// pixel of a `span` x `span` window whose corner is the origin.
std::vector<double> drawQuad(const Image& img, double size, double cx, double cy, int span) {
    std::vector<double> out(static_cast<size_t>(span) * span, 0.0);
    for (int y = 0; y < span; ++y) {
        for (int x = 0; x < span; ++x) {
            const double u = (x + 0.5 - (cx - size / 2)) / size;
            const double v = (y + 0.5 - (cy - size / 2)) / size;
            if (u < 0 || u > 1 || v < 0 || v > 1) {
                continue;
            }
            out[static_cast<size_t>(y) * span + x] =
                img.alphaAt(u * img.width, v * img.height) / 255.0;
        }
    }
    return out;
}

TEST(ImageAssets, BackgroundStarsAreSteadyRoundDotsAtTheSizesTheyAreDrawn) {
    // bg.plist draws particle_star.png at 1 to 9 pixels (start 6 +- 3 and
    // finish 3 +- 2 points, the field scaled by 1 / content scale). Drifting
    // across pixels at those sizes, a star keeps its brightness and its
    // round shape: no ragged specks that shimmer from frame to frame.
    for (const char* res : {"sd", "hd"}) {
        const Image img = loadNamed("particle_star.png", res);
        ASSERT_FALSE(img.empty()) << res;
        // A texture near the drawn size: bilinear filtering without mipmaps
        // reads only four texels per pixel.
        EXPECT_LE(img.width, 16) << res;
        for (const double size : {3.0, 4.5, 6.0, 7.5, 9.0}) {
            const int span = 16;
            double lo = 1e9, hi = 0;
            for (int i = 0; i < 8; ++i) {
                for (int j = 0; j < 8; ++j) {
                    const double cx = 8 + i / 8.0, cy = 8 + j / 8.0;
                    const std::vector<double> a = drawQuad(img, size, cx, cy, span);
                    double sum = 0, mx = 0, my = 0;
                    for (int y = 0; y < span; ++y) {
                        for (int x = 0; x < span; ++x) {
                            const double w = a[static_cast<size_t>(y) * span + x];
                            sum += w;
                            mx += w * (x + 0.5);
                            my += w * (y + 0.5);
                        }
                    }
                    ASSERT_GT(sum, 0) << res << " size " << size;
                    mx /= sum;
                    my /= sum;
                    double xx = 0, yy = 0, xy = 0;
                    for (int y = 0; y < span; ++y) {
                        for (int x = 0; x < span; ++x) {
                            const double w = a[static_cast<size_t>(y) * span + x];
                            xx += w * (x + 0.5 - mx) * (x + 0.5 - mx);
                            yy += w * (y + 0.5 - my) * (y + 0.5 - my);
                            xy += w * (x + 0.5 - mx) * (y + 0.5 - my);
                        }
                    }
                    // Round: the same spread across and down, no tilt.
                    EXPECT_NEAR(xx / yy, 1.0, 0.25)
                        << res << " size " << size << " at " << cx << "," << cy;
                    EXPECT_LE(std::abs(xy) / (xx + yy), 0.08) << res << " size " << size;
                    // Where it is drawn, not shifted by the texture's detail.
                    EXPECT_NEAR(mx, cx, 0.2) << res << " size " << size;
                    EXPECT_NEAR(my, cy, 0.2) << res << " size " << size;
                    lo = std::min(lo, sum);
                    hi = std::max(hi, sum);
                }
            }
            // Steady: its light hardly changes as it drifts.
            EXPECT_LE(hi / lo, 1.15) << res << " size " << size;
        }
    }
}

TEST(ImageAssets, PointerArrowPointsUp) {
    // Unrotated it hangs below its circle, so its head is at the top.
    for (const char* res : {"sd", "hd"}) {
        const Image img = loadNamed("icon_arrow-135.png", res);
        ASSERT_FALSE(img.empty());
        auto rowWidth = [&](int y) {
            int n = 0;
            for (int x = 0; x < img.width; ++x) {
                n += img.alpha(x, y) > 128 ? 1 : 0;
            }
            return n;
        };
        int widestRow = 0;
        for (int y = 1; y < img.height; ++y) {
            if (rowWidth(y) > rowWidth(widestRow)) {
                widestRow = y;
            }
        }
        EXPECT_LT(widestRow, img.height / 2) << res;
    }
}

}  // namespace
