#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/soundgen/synth/DrumKit.h"
#include "tools/soundgen/synth/Patch.h"

namespace sg {

// Parts of an arrangement. Each turns instruments on or off and changes how
// busy the drums are. A bridge turns to the track's second progression over a
// half-time beat; a groove is the rhythm section and its riff without the tune.
enum class Section { Intro, Verse, Chorus, Breakdown, Build, Bridge, Groove };

// How the lead's tune is made from its motif, so that tracks differ in their
// melodic writing as well as in their notes.
enum class Melody {
    Phrase,        // statement and answer, twice, the second time closing
    Riff,          // one bar said again and again over the changing chords
    CallResponse,  // a bar of tune, a bar of rest for the accompaniment
    Sequence,      // the statement moved up a step, then down, instead of varied
    LongTones,     // slow chord tones, a note or two a bar
};

// What the drums do at the joins: the fill into the next section and the lift
// that drives the second half of a chorus.
enum class Fill { SnareRoll, TomRun, KickStutter, Stop, None };
enum class Lift { Sixteenths, Ride, Claps, None };

struct SectionSpan {
    Section kind;
    int bars;
};

// How loud one instrument sits in the mix and how much of it goes to the effects.
struct PartMix {
    float gain = 0.5f;
    float pan = 0.0f;
    float reverb = 0.2f;
    float delay = 0.0f;
};

// Everything that makes one background track: tempo, key, harmony, sounds,
// patterns and form. Patterns are written one character per sixteenth note.
struct TrackDef {
    std::string title;
    std::string mood;
    double bpm = 128.0;
    float swing = 0.0f;            // delay of every second sixteenth, as a share of a sixteenth
    int root = 45;                 // MIDI note of the tonic in the bass octave
    std::vector<int> scale;        // seven semitone offsets
    std::vector<int> progression;  // scale degree of each chord
    std::vector<int> bridgeProgression;  // the bridge's chords; empty: the main ones
    int barsPerChord = 1;
    bool sevenths = false;

    Patch lead;
    Patch leadChorus;
    Patch bass;
    Patch pad;
    Patch arp;
    Patch stab;
    // Gains apply to patches brought to one loudness, so 1.0 means as loud as
    // a steady note of the reference level.
    PartMix leadMix{1.1f, 0.0f, 0.22f, 0.22f};
    PartMix bassMix{1.2f, 0.0f, 0.0f, 0.0f};
    PartMix padMix{0.35f, 0.0f, 0.5f, 0.0f};
    PartMix arpMix{0.35f, 0.25f, 0.3f, 0.3f};
    PartMix stabMix{0.45f, -0.2f, 0.35f, 0.15f};

    DrumKit::Params kit;
    // Drum rows: 'X' accent, 'x' hit, 'o' ghost, '.' rest; one bar each.
    std::string kick = "x...x...x...x...";
    std::string snare = "....x.......x...";
    std::string clap = "................";
    std::string hat = "..x...x...x...x.";
    std::string openHat = "................";
    std::string rim = "................";
    // Bass: 'r' root, 'o' octave, 'f' fifth, 't' third, 'l' the note below the
    // root, '-' holds the previous note, '.' rest. One bar.
    std::string bassLine = "r.r.r.r.r.r.r.r.";
    // Arpeggio: digits index the chord tones upwards, '.' rest. One bar.
    std::string arpLine = "0123012301230123";
    float arpGate = 0.7f;  // note length in sixteenths
    int arpOctave = 1;     // octaves above the pad's register
    // Chord stabs: 'x' hit, '-' hold, '.' rest. One bar; empty for none.
    std::string stabLine;
    Melody melody = Melody::Phrase;
    Fill fill = Fill::SnareRoll;
    Lift lift = Lift::Sixteenths;
    bool crashEverySection = false;  // else only on intros and choruses
    bool usePad = true;
    bool useArp = true;
    // Lead rhythms of two bars: 'x' note, '-' hold, '.' rest.
    std::string verseRhythm = "x.x.x...x-x.x...x.x.x...x---....";
    std::string chorusRhythm = "x-x-x.x.x-x.x-..x-x-x.x.x---x...";
    int leadCenter = 72;  // MIDI note the melodies move around
    int padCenter = 60;

    float duck = 0.45f;  // depth of the ducking under the kick
    float reverbSize = 0.5f;
    float reverbDecay = 0.5f;
    int delaySteps = 3;  // echo time in sixteenths
    float delayFeedback = 0.35f;

    std::vector<SectionSpan> sections;
    uint64_t seed = 1;

    int totalBars() const;
};

// The twelve tracks in music-index order.
std::vector<TrackDef> allTracks();

}  // namespace sg
