#include "tools/soundgen/synth/CueSheet.h"

#include <cstdio>
#include <sstream>

namespace sg {

namespace {

// Levels against each other: lasers come in volleys of up to ten, so each is
// quieter; music is mastered louder than the short effects.
constexpr float kMusicGain = 0.8f;
constexpr float kLaserGain = 0.45f;
constexpr float kMenuGain = 0.7f;
constexpr float kKeypadGain = 0.7f;
constexpr float kCancelGain = 0.7f;
constexpr float kOkGain = 0.75f;
constexpr float kMistakeGain = 0.8f;
constexpr float kShatterGain = 0.6f;

}  // namespace

std::string CueSheet::musicFile(int index) {
    char name[32];
    std::snprintf(name, sizeof(name), "bgm%02d.ogg", index);
    return name;
}

std::vector<Cue> CueSheet::cues() {
    std::vector<Cue> c;
    for (int i = 0; i < kMusicCount; ++i) {
        c.push_back({i, musicFile(i), true, kMusicGain});
    }
    for (int i = 0; i < 10; ++i) {
        c.push_back({kLaserFirst + i, "se_laser" + std::to_string(i) + ".ogg", false, kLaserGain});
    }
    for (int i = 0; i < 10; ++i) {
        c.push_back({kMenuFirst + i, "se_menu" + std::to_string(i) + ".ogg", false, kMenuGain});
    }
    c.push_back({kCancel, "se_cancel.ogg", false, kCancelGain});
    c.push_back({kOk, "se_ok.ogg", false, kOkGain});
    c.push_back({kMistake, "se_mistake.ogg", false, kMistakeGain});
    for (int i = 0; i < 10; ++i) {
        c.push_back({kKeypadFirst + i, "se_key" + std::to_string(i) + ".ogg", false, kKeypadGain});
    }
    c.push_back({kGlassShatter, "se_shatter.ogg", false, kShatterGain});
    return c;
}

std::string CueSheet::toJson(const std::vector<Cue>& cues) {
    std::ostringstream out;
    out << "{\n";
    for (size_t i = 0; i < cues.size(); ++i) {
        const Cue& c = cues[i];
        char gain[16];
        std::snprintf(gain, sizeof(gain), "%.2f", static_cast<double>(c.gain));
        out << "  \"" << c.number << "\": {\"file\": \"" << c.file
            << "\", \"loop\": " << (c.loop ? "true" : "false") << ", \"gain\": " << gain << "}"
            << (i + 1 < cues.size() ? "," : "") << "\n";
    }
    out << "}\n";
    return out.str();
}

}  // namespace sg
