// Checks the particle descriptions in the build's asset tree: each is a
// well-formed property list with every emitter key, sane values and one of the
// particle textures the image tool draws.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Parses each particle property list into a map of key to type and raw text, then judges the map
// with GoogleTest checks. FlatPlistReader walks the text once through a shared cursor that its two
// scanning helpers move forward, and it reports the first problem it meets. load() turns a file
// into a map, and number() converts one entry at the moment a test asks for it. Both record
// failures without ending the test, so one run can report several bad keys in the same file.
struct PlistValue {
    std::string type;  // "real", "integer", "string", "true", "false"
    std::string text;
};
using PlistDict = std::map<std::string, PlistValue>;

// Reads the flat dictionary form of an XML property list: one top-level
// <dict> of <key> and scalar values; comments and the XML declaration allowed.
class FlatPlistReader {
public:
    // Good for one read: the cursor starts at zero and is never rewound.
    explicit FlatPlistReader(std::string text) : s_(std::move(text)) {}

    // Accepts plist, dict, key and value pairs, then the two closing tags, in exactly that order.
    // On failure *error holds the reason and *out keeps the entries read before it; on success
    // *error is left untouched.
    bool read(PlistDict* out, std::string* error) {
        std::string tag;
        if (!nextTag(&tag) || tag != "plist") {
            return fail("expected <plist>", error);
        }
        if (!nextTag(&tag) || tag != "dict") {
            return fail("expected <dict>", error);
        }
        for (;;) {
            if (!nextTag(&tag)) {
                return fail("unterminated <dict>", error);
            }
            if (tag == "/dict") {
                break;
            }
            if (tag != "key") {
                return fail("expected <key>, found <" + tag + ">", error);
            }
            std::string key;
            if (!textUntil("</key>", &key)) {
                return fail("unterminated <key>", error);
            }
            if (!nextTag(&tag)) {
                return fail("missing value of " + key, error);
            }
            PlistValue v;
            // nextTag keeps the slash of a self-closing element, so <true/> arrives as "true/" and
            // is stored as type "true" with empty text.
            if (tag == "true/" || tag == "false/") {
                v.type = tag.substr(0, tag.size() - 1);
            } else if (tag == "real" || tag == "integer" || tag == "string") {
                v.type = tag;
                if (!textUntil("</" + tag + ">", &v.text)) {
                    return fail("unterminated value of " + key, error);
                }
            } else {
                return fail("unsupported value <" + tag + "> of " + key, error);
            }
            // emplace leaves an existing entry alone and returns false in second, which is how a
            // repeated key is caught instead of silently replacing the first value.
            if (!out->emplace(key, v).second) {
                return fail("key " + key + " appears twice", error);
            }
        }
        if (!nextTag(&tag) || tag != "/plist") {
            return fail("expected </plist>", error);
        }
        return true;
    }

private:
    // The constant false result lets read() record the reason and leave in a single return
    // statement.
    static bool fail(const std::string& what, std::string* error) {
        *error = what;
        return false;
    }

    // The next element tag, skipping whitespace, declarations and comments.
    bool nextTag(std::string* tag) {
        for (;;) {
            while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) {
                ++pos_;
            }
            // Stray text between elements ends the scan here, because only whitespace may stand
            // before a tag.
            if (pos_ >= s_.size() || s_[pos_] != '<') {
                return false;
            }
            // Comments must be matched before the general search for '>', since a comment may
            // itself contain that character and would be cut short there.
            if (s_.compare(pos_, 4, "<!--") == 0) {
                const size_t end = s_.find("-->", pos_);
                if (end == std::string::npos) {
                    return false;
                }
                pos_ = end + 3;
                continue;
            }
            const size_t end = s_.find('>', pos_);
            if (end == std::string::npos) {
                return false;
            }
            std::string t = s_.substr(pos_ + 1, end - pos_ - 1);
            pos_ = end + 1;
            if (!t.empty() && (t[0] == '?' || t[0] == '!')) {
                continue;
            }
            // Attributes are dropped: plist version="1.0" becomes plist. A closing tag keeps its
            // leading slash, which is what read() compares against.
            const size_t space = t.find(' ');
            *tag = space == std::string::npos ? t : t.substr(0, space);
            return true;
        }
    }

    // Takes the raw text from the cursor up to the closing tag and moves past that tag; entities
    // are not decoded.
    bool textUntil(const std::string& close, std::string* text) {
        const size_t end = s_.find(close, pos_);
        if (end == std::string::npos) {
            return false;
        }
        *text = s_.substr(pos_, end - pos_);
        pos_ = end + close.size();
        // A '<' inside the text means the search ran on to a later element's closing tag. In
        // <real>1<key>b</key><real>2</real> the first value would otherwise swallow the following
        // key.
        return text->find('<') == std::string::npos;
    }

    std::string s_;
    // Index of the first unread character; it only moves forward.
    size_t pos_ = 0;
};

std::vector<std::string> particleFiles() {
    std::vector<std::string> names = {
        "bg.plist",         "circleBound.plist", "circle_shain.plist",
        "particle01.plist", "particle02.plist",  "particle03.plist",
        "laserTail.plist",  "laserHead.plist",   "laserTailShain.plist"};
    // Both loops include their upper bound, giving 00 to 05 and 00 to 03. The fixed leading zero
    // suits single-digit numbers only.
    for (int i = 0; i <= 5; ++i) {
        names.push_back("glassShatterNumber0" + std::to_string(i) + ".plist");
    }
    for (int i = 0; i <= 3; ++i) {
        names.push_back("glassShatterCircle0" + std::to_string(i) + ".plist");
    }
    return names;
}

// Looked up by exact spelling, so the capital F in FinishParticleSizeVariance matters.
const char* const kNumberKeys[] = {
    "emitterType",
    "maxParticles",
    "duration",
    "emissionRate",
    "particleLifespan",
    "particleLifespanVariance",
    "angle",
    "angleVariance",
    "speed",
    "speedVariance",
    "gravityx",
    "gravityy",
    "radialAcceleration",
    "radialAccelVariance",
    "tangentialAcceleration",
    "tangentialAccelVariance",
    "startParticleSize",
    "startParticleSizeVariance",
    "finishParticleSize",
    "FinishParticleSizeVariance",
    "startColorRed",
    "startColorGreen",
    "startColorBlue",
    "startColorAlpha",
    "startColorVarianceRed",
    "startColorVarianceGreen",
    "startColorVarianceBlue",
    "startColorVarianceAlpha",
    "finishColorRed",
    "finishColorGreen",
    "finishColorBlue",
    "finishColorAlpha",
    "finishColorVarianceRed",
    "finishColorVarianceGreen",
    "finishColorVarianceBlue",
    "finishColorVarianceAlpha",
    "rotationStart",
    "rotationStartVariance",
    "rotationEnd",
    "rotationEndVariance",
    "sourcePositionx",
    "sourcePositiony",
    "sourcePositionVariancex",
    "sourcePositionVariancey",
    "maxRadius",
    "maxRadiusVariance",
    "minRadius",
    "rotatePerSecond",
    "rotatePerSecondVariance",
    "blendFuncSource",
    "blendFuncDestination",
};

// Compared with the whole textureFileName text, so a name with a folder in front does not match.
const std::set<std::string> kTextures = {"particle_glow.png",  "particle_shard.png",
                                         "particle_spark.png", "particle_ring.png",
                                         "particle_dot.png",   "particle_star.png"};

// Uses EXPECT because the ASSERT macros need a function returning void. An unreadable file
// therefore continues as empty text, fails again in the reader and yields an empty map.
PlistDict load(const std::string& name) {
    const fs::path path = fs::path(KOBETA_ASSET_DIR) / "particle" / name;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    std::ostringstream buf;
    buf << in.rdbuf();
    PlistDict dict;
    std::string error;
    EXPECT_TRUE(FlatPlistReader(buf.str()).read(&dict, &error)) << name << ": " << error;
    return dict;
}

double number(const PlistDict& d, const std::string& key) {
    const auto it = d.find(key);
    if (it == d.end()) {
        ADD_FAILURE() << "missing " << key;
        return 0;
    }
    if (it->second.type != "real" && it->second.type != "integer") {
        ADD_FAILURE() << key << " is not a number";
        return 0;
    }
    size_t used = 0;
    const double v = std::stod(it->second.text, &used);
    // stod stops at the first character it cannot use: "1.5px" gives 1.5 with used at 3 of 5
    // characters, which fails here.
    EXPECT_EQ(used, it->second.text.size()) << key << " = " << it->second.text;
    if (it->second.type == "integer") {
        // stod also accepts "1.0" and "1e3" in full, so an integer needs this separate check on
        // its characters.
        EXPECT_EQ(it->second.text.find_first_not_of("-0123456789"), std::string::npos) << key;
    }
    return v;
}

TEST(ParticleAssetsTest, ReaderRejectsMalformedLists) {
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"<?xml version=\"1.0\"?><!-- c --><plist version=\"1.0\"><dict><key>a</key><real>1"
         "</real><key>t</key><string>x.png</string><key>b</key><true/></dict></plist>",
         true},
        {"<plist><dict><key>a</key><real>1</real><key>a</key><real>2</real></dict></plist>", false},
        {"<plist><dict><key>a</key><real>1</real></plist>", false},
        {"<plist><dict><key>a</key><array></array></dict></plist>", false},
        {"<plist><dict><key>a</key><real>1</dict></plist>", false},
        {"<dict></dict>", false},
    };
    for (const auto& c : cases) {
        // A fresh map for each case, as a key left from an earlier one would count as a duplicate.
        PlistDict d;
        std::string error;
        EXPECT_EQ(FlatPlistReader(c.text).read(&d, &error), c.ok) << c.text << " " << error;
    }
}

TEST(ParticleAssetsTest, EveryDescriptionIsCompleteAndSane) {
    for (const std::string& name : particleFiles()) {
        // Adds the file name to failures raised inside number(), whose own messages give only the
        // key.
        SCOPED_TRACE(name);
        const PlistDict d = load(name);
        // The values are discarded: this pass only demands that each key is present and numeric.
        for (const char* key : kNumberKeys) {
            number(d, key);
        }
        const auto tex = d.find("textureFileName");
        // Must be fatal, because the next lines dereference the iterator.
        ASSERT_NE(tex, d.end());
        EXPECT_EQ(tex->second.type, "string");
        EXPECT_EQ(kTextures.count(tex->second.text), 1u) << tex->second.text;

        const double type = number(d, "emitterType");
        EXPECT_TRUE(type == 0 || type == 1);
        const double maxParticles = number(d, "maxParticles");
        EXPECT_GT(maxParticles, 0);
        EXPECT_LE(maxParticles, 500);
        const double duration = number(d, "duration");
        // -1 is the one value accepted that is not positive; zero fails.
        EXPECT_TRUE(duration == -1 || duration > 0) << duration;
        const double life = number(d, "particleLifespan");
        EXPECT_GT(life, 0);
        // Even the shortest-lived particle must live.
        EXPECT_LT(number(d, "particleLifespanVariance"), life);
        // A negative variance would pass the upper bound above, so both bounds are needed.
        EXPECT_GE(number(d, "particleLifespanVariance"), 0);
        EXPECT_GT(number(d, "emissionRate"), 0);
        EXPECT_GT(number(d, "startParticleSize"), 0);
        EXPECT_GE(number(d, "finishParticleSize"), 0);
        // Only the sum must be positive, so either radius may be zero.
        if (type == 1) {
            EXPECT_GT(number(d, "maxRadius") + number(d, "minRadius"), 0);
        }
        for (const char* part : {"Red", "Green", "Blue", "Alpha"}) {
            for (const char* stage : {"startColor", "finishColor"}) {
                const double v = number(d, std::string(stage) + part);
                EXPECT_GE(v, 0) << stage << part;
                EXPECT_LE(v, 1) << stage << part;
            }
        }
        EXPECT_GT(number(d, "startColorAlpha"), 0) << "particles would be born invisible";
        // Exact lookup of a double works here because whole numbers this small are represented
        // exactly.
        const std::set<double> factors = {0, 1, 768, 769, 770, 771, 772, 773, 774, 775, 776};
        EXPECT_EQ(factors.count(number(d, "blendFuncSource")), 1u);
        EXPECT_EQ(factors.count(number(d, "blendFuncDestination")), 1u);
    }
}

// The field is drawn at 1 / content scale, so even at half size its spread
// must reach the window's edges (320 x 568 points around the centre).
TEST(ParticleAssetsTest, BackgroundCoversTheWindowAtHalfScale) {
    const PlistDict d = load("bg.plist");
    EXPECT_EQ(number(d, "duration"), -1);
    // The variance reaches to each side of the centre, so half the window is enough: 320 * 0.5 =
    // 160 just passes, while 300 * 0.5 = 150 would stop 10 points short of the edge.
    EXPECT_GE(number(d, "sourcePositionVariancex") * 0.5, 160);
    EXPECT_GE(number(d, "sourcePositionVariancey") * 0.5, 284);
}

}  // namespace
