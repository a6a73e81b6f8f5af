#include "tools/soundgen/synth/CueSheet.h"

#include <cstdio>
#include <sstream>

#include "game/audio/CueNumbers.h"

namespace sg {

namespace {

// `count` consecutive cues from `first`. A family of one is the file stem.ogg; a larger one
// numbers its files with the index in `digits` digits.
struct Family {
    int first;
    int count;
    const char* stem;
    int digits;
    bool loop;
    float gain;
};

// Levels against each other. Every effect file is equally loud, so the gains alone rank
// them: the everyday taps and tones sit lowest, the rewards (OK, the shatter) highest, and
// the lasers in between, since they come in volleys of up to ten and their files grow
// louder with the combo. Music is mastered louder than the short effects.
constexpr float kPlainGain = 0.56f;
constexpr float kRewardGain = 0.9f;
constexpr Family kFamilies[] = {
    {CueNumbers::kBgmFirst, CueNumbers::kBgmCount, "bgm", 2, true, 0.8f},
    {CueNumbers::kLaserStartFirst, CueNumbers::kStepCount, "se_laser", 1, false, 0.7f},
    {CueNumbers::kMenuFirst, CueNumbers::kStepCount, "se_menu", 1, false, kPlainGain},
    {CueNumbers::kCancel, 1, "se_cancel", 0, false, kPlainGain},
    {CueNumbers::kOk, 1, "se_ok", 0, false, kRewardGain},
    {CueNumbers::kMistake, 1, "se_mistake", 0, false, kPlainGain},
    {CueNumbers::kKeypadFirst, CueNumbers::kStepCount, "se_key", 1, false, kPlainGain},
    {CueNumbers::kGlassShatter, 1, "se_shatter", 0, false, kRewardGain},
};

std::string fileName(const Family& family, int index) {
    char name[32];
    if (family.count == 1) {
        std::snprintf(name, sizeof(name), "%s.ogg", family.stem);
    } else {
        std::snprintf(name, sizeof(name), "%s%0*d.ogg", family.stem, family.digits, index);
    }
    return name;
}

}  // namespace

std::vector<Cue> CueSheet::cues() {
    std::vector<Cue> c;
    for (const Family& family : kFamilies) {
        for (int i = 0; i < family.count; ++i) {
            c.push_back(
                {family.first + i, family.first, i, fileName(family, i), family.loop, family.gain});
        }
    }
    return c;
}

std::string CueSheet::file(int number) {
    for (const Cue& cue : cues()) {
        if (cue.number == number) {
            return cue.file;
        }
    }
    return "";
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
