#pragma once

#include <vector>

#include "tools/soundgen/synth/Rng.h"
#include "tools/soundgen/synth/Score.h"
#include "tools/soundgen/synth/TrackDef.h"

namespace sg {

// Turns a track definition into the notes of one loop: chords from the
// progression, bass and arpeggio from their patterns, melodies grown from a
// seeded two-bar motif that follows the chords in the track's melodic scheme,
// drums by section with the track's own fills and lifts.
class Composer {
public:
    explicit Composer(const TrackDef& def);
    Score compose();

    // MIDI note of a scale degree (0 = tonic at `root`, 7 = an octave up).
    int degreeMidi(int degree) const;

private:
    struct MotifNote {
        int step;
        int length;
        int offset;  // scale steps above the chord root
    };
    using Motif = std::vector<MotifNote>;
    struct Phrase {
        Motif statement;
        Motif answer;
        Motif close;
    };

    Motif makeMotif(const std::string& rhythm, int low, int high);
    Motif vary(const Motif& motif);
    static Motif shifted(const Motif& motif, int steps);
    Phrase makePhrase(const std::string& rhythm, int low, int high);
    static void smoothMotif(Motif& motif);
    int chordDegree(int bar) const;
    const std::vector<int>& progressionOf(Section kind) const;
    std::vector<int> chordMidi(int bar, int center) const;
    double swung(double step) const;

    void addDrums(Score& s, Section kind, int bar, int barInSection, int sectionBars);
    // Rewrites the last bar's kick and snare into the track's fill; returns the step from
    // which the drums fall silent (16: none).
    int addFill(Score& s, Section kind, int bar, std::string& kick, std::string& snare);
    void addLift(Score& s, int bar);
    void addRow(Score& s, const std::string& line, Drum drum, int bar, float scale,
                int cutFrom = 16);
    void addBass(Score& s, Section kind, int bar);
    void addPad(Score& s, Section kind, int bar, int barInSection, int sectionBars);
    // The chords of a verse: the pad, else the stabs, else the arpeggio.
    void addChords(Score& s, Section kind, int bar, int barInSection, int sectionBars);
    void addArp(Score& s, Section kind, int bar, int barInSection, int sectionBars);
    void addStabs(Score& s, Section kind, int bar);
    void addLead(Score& s, Part part, const Phrase& phrase, int bar, int barInSection,
                 float velocity);
    float humanise(float velocity);

    const TrackDef& m_def;
    Rng m_rng;
    // Chords count from the start of the section that plays them.
    int m_sectionStart = 0;
    const std::vector<int>* m_progression = nullptr;
    std::vector<int> m_lastVoicing;
};

}  // namespace sg
