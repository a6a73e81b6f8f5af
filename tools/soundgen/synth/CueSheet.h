#pragma once

#include <string>
#include <vector>

namespace sg {

// One playable sound of the game, addressed by cue number.
struct Cue {
    int number;
    int family;        // the first cue of its family: CueNumbers::kBgmFirst, kLaserStartFirst, ...
    int index;         // its place in the family: the track, step, item or digit
    std::string file;  // beside the cue sheet
    bool loop;
    float gain;
};

// Every cue the game plays, in cue-number order, with its file, loop and gain: the one list
// the generator writes both the sheet and the sound files from.
class CueSheet {
public:
    static std::vector<Cue> cues();
    // The file of cue `number`; empty for a number the sheet does not list.
    static std::string file(int number);
    static std::string toJson(const std::vector<Cue>& cues);
};

}  // namespace sg
