#pragma once

#include <string>
#include <vector>

namespace eng {

// The cue sheet: a JSON object from cue numbers (decimal strings) to the sound
// file of each cue, whether it loops and its gain, for example
//   {"0": {"file": "bgm00.ogg", "loop": true, "gain": 0.8}, ...}
// "loop" defaults to false and "gain" to 1.0. Files are named relative to the
// cue sheet's own folder.
class CueSheet {
public:
    struct Cue {
        int number = 0;
        std::string file;
        bool loop = false;
        float gain = 1.0f;
    };

    // False for a document that is not a JSON object (nothing is kept). A
    // malformed entry is logged with `sourceName` and its key and left out,
    // so that cue stays silent; the others are kept, sorted by number.
    bool parse(const std::string& text, const std::string& sourceName);

    const std::vector<Cue>& getCues() const { return m_cues; }

private:
    std::vector<Cue> m_cues;
};

}  // namespace eng
