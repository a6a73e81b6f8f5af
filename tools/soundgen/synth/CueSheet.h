#pragma once

#include <string>
#include <vector>

namespace sg {

// One playable sound of the game, addressed by cue number.
struct Cue {
    int number;
    std::string file;  // beside the cue sheet
    bool loop;
    float gain;
};

// Every cue the game plays, in cue-number order: music 0..11, laser starts
// 12..21, menu tones 22..31, cancel 32, OK 33, mistake 34, keypad tones 35..44,
// and the glass shatter after them.
class CueSheet {
public:
    static constexpr int kMusicCount = 12;
    static constexpr int kLaserFirst = 12;
    static constexpr int kMenuFirst = 22;
    static constexpr int kCancel = 32;
    static constexpr int kOk = 33;
    static constexpr int kMistake = 34;
    static constexpr int kKeypadFirst = 35;
    static constexpr int kGlassShatter = 45;

    static std::vector<Cue> cues();
    static std::string musicFile(int index);
    static std::string toJson(const std::vector<Cue>& cues);
};

}  // namespace sg
