/*
 * Turns a track definition into a score of timed drum hits and notes, with time counted in steps
 * of a sixteenth of a bar from the start of the song. Verse and chorus tunes are made first as
 * scale steps relative to a chord; then the sections are walked bar by bar, and helpers append
 * drums, bass, accompaniment and tune. The current section's start and chord progression are
 * shared state that must be set before any helper asks for a chord. One seeded random generator
 * feeds motifs, fills and velocities in turn, so adding, removing or reordering a draw changes
 * everything generated after it.
 */
#include "tools/soundgen/synth/Composer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sg {

namespace {

constexpr int kStepsPerBar = 16;
// Two notes in the first bar and one held through the second: the slow tune.
const char* const kLongToneRhythm = "x-------x-------x---------------";

// Three loudness marks are known; rests, '-' and other characters give 0, which addRow takes as no
// hit.
float drumVelocity(char c) {
    switch (c) {
        case 'X':
            return 1.0f;
        case 'x':
            return 0.78f;
        case 'o':
            return 0.45f;
        default:
            return 0.0f;
    }
}

// Length of a note written at `i`: one step plus every '-' after it.
int heldLength(const std::string& line, size_t i) {
    int len = 1;
    for (size_t j = i + 1; j < line.size() && line[j] == '-'; ++j) {
        ++len;
    }
    return len;
}

// Offsets count scale steps from the chord's root, so 0, 2 and 4 are root, third and fifth in any
// octave. The second modulo handles negatives: -3 becomes 4, the fifth below.
bool isChordTone(int offset) {
    const int m = ((offset % 7) + 7) % 7;
    return m == 0 || m == 2 || m == 4;
}

// Big leaps sound random: bring every note within a fourth or so of the one
// before it by moving it whole octaves, which keeps chord tones chord tones.
void smooth(std::vector<int>& offsets) {
    // Runs from left to right because each note is compared with the already moved one before it:
    // 0, 7, 9 becomes 0, 0, 2. A gap of 6 folds to -1, inside the limit, so the two loops cannot
    // chase each other.
    for (size_t i = 1; i < offsets.size(); ++i) {
        while (offsets[i] - offsets[i - 1] > 5) {
            offsets[i] -= 7;
        }
        while (offsets[i] - offsets[i - 1] < -5) {
            offsets[i] += 7;
        }
    }
}

}  // namespace

Composer::Composer(const TrackDef& def) : m_def(def), m_rng(def.seed) {}

// Maps a scale step, counted from the root and possibly negative, to a MIDI note. The scale must
// hold seven entries.
int Composer::degreeMidi(int degree) const {
    // Integer division rounds towards zero, so negative degrees need their own formula to round
    // down. Degree -1 gives octave -1 and index 6, the top scale note below the root; plain
    // division would give index -1, outside the scale.
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int index = degree - octave * 7;
    return m_def.root + 12 * octave + m_def.scale[static_cast<size_t>(index)];
}

// A bridge without a progression of its own uses the main one. The result refers to a member of
// the definition, which is why compose can keep a pointer to it.
const std::vector<int>& Composer::progressionOf(Section kind) const {
    if (kind == Section::Bridge && !m_def.bridgeProgression.empty()) {
        return m_def.bridgeProgression;
    }
    return m_def.progression;
}

int Composer::chordDegree(int bar) const {
    const auto& prog = m_progression ? *m_progression : m_def.progression;
    // Counting from the section start makes every section open on its first chord. With two bars
    // per chord and a section starting at bar 8, bar 13 gives 5 / 2 = 2, the third chord; longer
    // sections go round again.
    const int i = ((bar - m_sectionStart) / m_def.barsPerChord) % static_cast<int>(prog.size());
    return prog[static_cast<size_t>(i)];
}

// Stacks every second scale step on the chord's root, three notes or four with sevenths, then
// folds each into the twelve semitones around the centre.
std::vector<int> Composer::chordMidi(int bar, int center) const {
    const int d = chordDegree(bar);
    std::vector<int> notes;
    const int count = m_def.sevenths ? 4 : 3;
    for (int k = 0; k < count; ++k) {
        int midi = degreeMidi(d + 2 * k);
        // Close voicing around the centre keeps chord changes smooth.
        while (midi < center - 6) {
            midi += 12;
        }
        // The range runs from center - 6 to center + 5, so each note has exactly one place in it.
        // Around 60, the chord 60, 64, 67 has its 67 folded down to 55.
        while (midi >= center + 6) {
            midi -= 12;
        }
        notes.push_back(midi);
    }
    // Folding can put the root above the other notes, and addArp counts its digits from the lowest
    // note up.
    std::sort(notes.begin(), notes.end());
    return notes;
}

// Delays the odd sixteenths and leaves the even ones on the grid: with a swing of 0.2, step 3
// moves to 3.2 and step 4 stays.
double Composer::swung(double step) const {
    const long whole = std::lround(std::floor(step));
    return (whole % 2 == 1) ? step + m_def.swing : step;
}

float Composer::humanise(float velocity) {
    // A draw of 0 leaves 90 percent of the velocity and a draw of 1 all of it. Every call uses up
    // one draw.
    return velocity * static_cast<float>(0.9 + 0.1 * m_rng.unit());
}

// Walks through the rhythm and picks a pitch for each 'x', keeping the walk between low and high.
// Offsets are relative to the chord of the bar, so the same motif fits each chord it is later
// played over.
Composer::Motif Composer::makeMotif(const std::string& rhythm, int low, int high) {
    Motif motif;
    // Doubling 0, 1 or 2 makes the walk begin from the root, third or fifth.
    int prev = 2 * m_rng.range(0, 2);
    int direction = m_rng.chance(0.5) ? 1 : -1;
    for (size_t i = 0; i < rhythm.size(); ++i) {
        if (rhythm[i] != 'x') {
            continue;
        }
        int next = prev;
        if (i % 4 == 0) {
            // Strong positions land on chord tones near the last note.
            std::vector<int> options;
            for (int o = low; o <= high; ++o) {
                // The candidates are other chord tones at most four scale steps away. From offset
                // 2 with bounds -2 and 6 they are 0 and 4. With no candidate the last note is
                // repeated.
                if (isChordTone(o) && std::abs(o - prev) <= 4 && o != prev) {
                    options.push_back(o);
                }
            }
            if (!options.empty()) {
                next = options[static_cast<size_t>(
                    m_rng.range(0, static_cast<int>(options.size()) - 1))];
            }
        } else {
            // Between the beats the line moves by one or two scale steps and mostly keeps its
            // direction, which gives runs instead of zigzags.
            next = prev + direction * m_rng.range(1, 2);
            if (m_rng.chance(0.2)) {
                direction = -direction;
            }
        }
        // At a bound the walk turns round, so the next run heads back inside instead of sticking
        // to the edge.
        if (next > high || next < low) {
            direction = -direction;
            next = std::clamp(next, low, high);
        }
        motif.push_back({static_cast<int>(i), heldLength(rhythm, i), next});
        prev = next;
    }
    // A final note on offset 1, 3 or 5 steps down onto the chord tone below it.
    if (!motif.empty() && !isChordTone(motif.back().offset)) {
        motif.back().offset -= 1;
    }
    smoothMotif(motif);
    return motif;
}

// Only the pitches pass through the smoothing; steps and lengths stay as they were.
void Composer::smoothMotif(Motif& motif) {
    std::vector<int> offsets;
    for (const MotifNote& n : motif) {
        offsets.push_back(n.offset);
    }
    smooth(offsets);
    for (size_t i = 0; i < motif.size(); ++i) {
        motif[i].offset = offsets[i];
    }
}

Composer::Motif Composer::vary(const Motif& motif) {
    // Same first bar, new second bar that comes to rest on the root or fifth.
    Motif out = motif;
    for (auto& n : out) {
        if (n.step >= kStepsPerBar) {
            n.offset += m_rng.range(-2, 2);
        }
    }
    if (!out.empty()) {
        // Offset 0 is the root and 4 the fifth. The smoothing at the end may still move this note
        // by an octave, which keeps it the same chord tone.
        out.back().offset = m_rng.chance(0.6) ? 0 : 4;
        if (out.size() > 1 && std::abs(out[out.size() - 2].offset - out.back().offset) > 4) {
            // A note too far from the new ending is put one scale step above it, so it leads down
            // into the rest.
            out[out.size() - 2].offset = out.back().offset + 1;
        }
    }
    smoothMotif(out);
    return out;
}

// Moves by scale steps, not semitones, so the copy stays in key while its exact intervals may
// change.
Composer::Motif Composer::shifted(const Motif& motif, int steps) {
    Motif out = motif;
    for (auto& n : out) {
        n.offset += steps;
    }
    return out;
}

// Builds the three two-bar motifs that addLead chooses from. The statement comes first because the
// other two are derived from it.
Composer::Phrase Composer::makePhrase(const std::string& rhythm, int low, int high) {
    Phrase p;
    p.statement =
        makeMotif(m_def.melody == Melody::LongTones ? kLongToneRhythm : rhythm, low, high);
    if (m_def.melody == Melody::Sequence) {
        // The same figure a step higher, then a step lower, coming home at the end.
        p.answer = shifted(p.statement, 1);
        p.close = shifted(p.statement, -1);
        // A rhythm without any 'x' gives an empty motif, which has no last note to change.
        if (!p.close.empty()) {
            p.close.back().offset = 0;
        }
        smoothMotif(p.close);
    } else {
        // Each call makes its own draws, so the answer and the close usually end differently.
        p.answer = vary(p.statement);
        p.close = vary(p.statement);
    }
    return p;
}

// Writes one bar of one drum from a pattern with one character per step. Characters past the
// sixteenth are ignored, and steps from cutFrom on are dropped so a fill can silence the end of
// the bar.
void Composer::addRow(Score& s, const std::string& line, Drum drum, int bar, float scale,
                      int cutFrom) {
    const double base = bar * kStepsPerBar;
    for (size_t i = 0; i < line.size() && i < kStepsPerBar && static_cast<int>(i) < cutFrom; ++i) {
        const float v = drumVelocity(line[i]);
        // Silent steps are skipped before humanise, so they use up no random draw.
        if (v > 0.0f) {
            s.drums.push_back({drum, swung(base + i), humanise(v * scale)});
        }
    }
}

// Rewrites the end of the caller's kick and snare patterns and adds toms straight to the score.
// The return value is the first step at which the kit must be silent, or 16 for none. The
// replacements start as late as step 12, and std::string throws when that lies past the end, so
// both patterns must be long enough.
int Composer::addFill(Score& s, Section kind, int bar, std::string& kick, std::string& snare) {
    const double base = bar * kStepsPerBar;
    switch (m_def.fill) {
        case Fill::SnareRoll:
            snare.replace(12, 4, m_rng.chance(0.5) ? "oxxX" : "x.xX");
            if (kind == Section::Chorus) {
                s.drums.push_back({Drum::Tom, base + 12, 0.8f});
                s.drums.push_back({Drum::Tom, base + 14, 0.9f});
            }
            return kStepsPerBar;
        case Fill::TomRun:
            snare.replace(8, 8, "........");
            for (int i = 0; i < 4; ++i) {
                // Toms fall on steps 8, 10, 12 and 14, rising from 0.6 to 0.96, in the half bar
                // cleared of snare hits above.
                s.drums.push_back({Drum::Tom, base + 8 + 2 * i, 0.6f + 0.12f * i});
            }
            return kStepsPerBar;
        case Fill::KickStutter:
            kick.replace(10, 6, "x.xoxX");
            snare.replace(12, 4, "....");
            return kStepsPerBar;
        case Fill::Stop:
            // One hit on the last beat, then the whole kit holds its breath.
            kick.replace(12, 4, "X...");
            snare.replace(12, 4, "X...");
            // Step 12 still sounds and steps 13 to 15 are cut from every row that gets this value.
            return 13;
        case Fill::None:
            break;
    }
    return kStepsPerBar;
}

void Composer::addLift(Score& s, int bar) {
    switch (m_def.lift) {
        case Lift::Sixteenths: {
            // Soft sixteenths between the hats.
            std::string extra = m_def.hat;
            for (char& c : extra) {
                // Swaps hits and rests, so a hat line "x.x." gives ".o.o" and the added notes
                // never double an existing hat.
                c = c == '.' ? 'o' : '.';
            }
            addRow(s, extra, Drum::ClosedHat, bar, 0.6f);
            break;
        }
        case Lift::Ride:
            addRow(s, "x...x...x...x...", Drum::OpenHat, bar, 0.5f);
            break;
        case Lift::Claps:
            addRow(s, "..x...x...x...x.", Drum::Clap, bar, 0.45f);
            break;
        case Lift::None:
            break;
    }
}

// Places all the drums of one bar. Fills change only local copies of the patterns, so the next bar
// starts again from the definition's own.
void Composer::addDrums(Score& s, Section kind, int bar, int barInSection, int sectionBars) {
    const double base = bar * kStepsPerBar;
    const bool lastBar = barInSection == sectionBars - 1;
    // Intro and chorus open with a crash in every track, verse, bridge and groove only when the
    // track asks for it. A build gets none, and a breakdown has its own softer one below.
    if (barInSection == 0 && kind != Section::Breakdown && kind != Section::Build &&
        (kind == Section::Chorus || kind == Section::Intro || m_def.crashEverySection)) {
        s.drums.push_back({Drum::Crash, base, 0.9f});
    }
    if (barInSection == 0 && kind == Section::Breakdown) {
        s.drums.push_back({Drum::Crash, base, 0.6f});
    }
    std::string kick = m_def.kick;
    std::string snare = m_def.snare;
    int cut = kStepsPerBar;
    if (lastBar && (kind == Section::Verse || kind == Section::Chorus || kind == Section::Groove)) {
        cut = addFill(s, kind, bar, kick, snare);
    }
    switch (kind) {
        case Section::Intro:
            addRow(s, kick, Drum::Kick, bar, 1.0f);
            addRow(s, m_def.hat, Drum::ClosedHat, bar, 0.8f);
            addRow(s, m_def.rim, Drum::Rim, bar, 0.8f);
            // The snare joins in the second half of the intro: from the fifth bar when there are
            // eight.
            if (barInSection >= sectionBars / 2) {
                addRow(s, m_def.snare, Drum::Snare, bar, 0.7f);
            }
            break;
        case Section::Verse:
            addRow(s, kick, Drum::Kick, bar, 1.0f, cut);
            addRow(s, snare, Drum::Snare, bar, 0.9f, cut);
            addRow(s, m_def.hat, Drum::ClosedHat, bar, 0.9f, cut);
            addRow(s, m_def.rim, Drum::Rim, bar, 1.0f, cut);
            // Open hats come in every other bar, which keeps the verse thinner than the groove and
            // chorus.
            if (barInSection % 2 == 1) {
                addRow(s, m_def.openHat, Drum::OpenHat, bar, 0.8f, cut);
            }
            break;
        case Section::Groove:
            addRow(s, kick, Drum::Kick, bar, 1.0f, cut);
            addRow(s, snare, Drum::Snare, bar, 0.9f, cut);
            addRow(s, m_def.clap, Drum::Clap, bar, 0.8f, cut);
            addRow(s, m_def.hat, Drum::ClosedHat, bar, 1.0f, cut);
            addRow(s, m_def.openHat, Drum::OpenHat, bar, 0.9f, cut);
            addRow(s, m_def.rim, Drum::Rim, bar, 1.0f, cut);
            break;
        case Section::Chorus:
            addRow(s, kick, Drum::Kick, bar, 1.0f, cut);
            addRow(s, snare, Drum::Snare, bar, 1.0f, cut);
            addRow(s, m_def.clap, Drum::Clap, bar, 1.0f, cut);
            addRow(s, m_def.hat, Drum::ClosedHat, bar, 1.0f, cut);
            addRow(s, m_def.openHat, Drum::OpenHat, bar, 1.0f, cut);
            addRow(s, m_def.rim, Drum::Rim, bar, 0.8f, cut);
            // The lift knows nothing of the cut, so it is left out of a bar that ends in a stop;
            // its hits would sound in the silence.
            if (barInSection >= sectionBars / 2 && cut == kStepsPerBar) {
                addLift(s, bar);
            }
            break;
        case Section::Bridge:
            // Half time: the backbeat moves to the middle of the bar.
            addRow(s, "x.........x.....", Drum::Kick, bar, 0.9f);
            addRow(s, "........x.......", Drum::Snare, bar, 0.9f);
            addRow(s, m_def.hat, Drum::ClosedHat, bar, 0.6f);
            addRow(s, m_def.rim, Drum::Rim, bar, 0.7f);
            break;
        case Section::Breakdown:
            // Apart from the opening crash, the first half of a breakdown has no drums at all.
            if (barInSection >= sectionBars / 2) {
                addRow(s, m_def.hat, Drum::ClosedHat, bar, 0.5f);
                addRow(s, m_def.rim, Drum::Rim, bar, 0.6f);
            }
            break;
        case Section::Build: {
            addRow(s, "x...x...x...x...", Drum::Kick, bar, 0.9f);
            addRow(s, m_def.hat, Drum::ClosedHat, bar, 0.8f);
            // The snare roll doubles its rate towards the end of the build.
            const double progress = static_cast<double>(barInSection) / sectionBars;
            // In a four-bar build the snare falls on every fourth step for two bars, then every
            // second, then every step in the last bar.
            const int every = progress < 0.5 ? 4 : (lastBar ? 1 : 2);
            for (int i = 0; i < kStepsPerBar; i += every) {
                const float v =
                    static_cast<float>(0.35 + 0.6 * (progress + i / 16.0 / sectionBars));
                s.drums.push_back({Drum::Snare, base + i, v});
            }
            if (barInSection == 0) {
                // The riser is one event whose length spans the whole build, 64 steps for four
                // bars, so it is added in the first bar only.
                s.drums.push_back({Drum::Riser, base, 0.8f, double(sectionBars * kStepsPerBar)});
            }
            break;
        }
    }
}

void Composer::addBass(Score& s, Section kind, int bar) {
    const double base = bar * kStepsPerBar;
    int d = chordDegree(bar);
    if (d >= 5) {
        d -= 7;  // the upper chords sit below the tonic, not above it
    }
    // A breakdown holds one soft root per chord instead of playing the bass line. It starts where
    // chordDegree changes chord; with two bars per chord it lasts 31 steps, leaving a short gap
    // before the next.
    if (kind == Section::Breakdown) {
        if ((bar - m_sectionStart) % m_def.barsPerChord == 0) {
            s.notes.push_back(
                {Part::Bass, base, m_def.barsPerChord * 16.0 - 1.0, degreeMidi(d), 0.55f});
        }
        return;
    }
    const std::string& line = m_def.bassLine;
    for (size_t i = 0; i < line.size() && i < kStepsPerBar; ++i) {
        int midi = 0;
        // The letters name a chord position, not a pitch: root, octave, fifth, third, and the
        // scale step below the root. The line therefore follows whatever chord the bar has.
        switch (line[i]) {
            case 'r':
                midi = degreeMidi(d);
                break;
            case 'o':
                midi = degreeMidi(d) + 12;
                break;
            case 'f':
                midi = degreeMidi(d + 4);
                break;
            case 't':
                midi = degreeMidi(d + 2);
                break;
            case 'l':
                midi = degreeMidi(d - 1);
                break;
            default:
                continue;
        }
        // Ending a quarter step early separates repeated notes: "r--" lasts 2.75 steps.
        const double len = heldLength(line, i) - 0.25;
        const float v = (i % 4 == 0) ? 0.95f : 0.8f;
        s.notes.push_back({Part::Bass, swung(base + i), len, midi, humanise(v)});
    }
}

// Adds a sustained chord only in the bar where a chord begins; the other bars are covered by its
// length. The velocity is fixed, so pads use no random draws.
void Composer::addPad(Score& s, Section kind, int bar, int barInSection, int sectionBars) {
    if (barInSection % m_def.barsPerChord != 0) {
        return;
    }
    // In a six-bar section with four bars per chord, the second chord lasts two bars, 31.5 steps,
    // and does not ring into the next section.
    const int remaining =
        std::min(m_def.barsPerChord, sectionBars - barInSection);  // a chord ends with its section
    const float v = kind == Section::Verse || kind == Section::Bridge ? 0.55f : 0.8f;
    for (int midi : chordMidi(bar, m_def.padCenter)) {
        s.notes.push_back({Part::Pad, bar * 16.0, remaining * 16.0 - 0.5, midi, v});
    }
}

// Plays the chord's notes one at a time, following a line of digits in which other characters are
// rests.
void Composer::addArp(Score& s, Section kind, int bar, int barInSection, int sectionBars) {
    const std::vector<int> tones = chordMidi(bar, m_def.padCenter + 12 * m_def.arpOctave);
    const int n = static_cast<int>(tones.size());
    const double progress = static_cast<double>(barInSection) / sectionBars;
    float v = 0.8f;
    if (kind == Section::Intro || kind == Section::Build) {
        // In a four-bar section the velocity goes 0.3, 0.475, 0.65, 0.825 and holds within each
        // bar.
        v = static_cast<float>(0.3 + 0.7 * progress);  // the filter opens as the section goes on
    } else if (kind == Section::Breakdown) {
        v = 0.6f;
    }
    const std::string& line = m_def.arpLine;
    for (size_t i = 0; i < line.size() && i < kStepsPerBar; ++i) {
        if (line[i] < '0' || line[i] > '9') {
            continue;
        }
        const int k = line[i] - '0';
        // Digits beyond the chord's size continue an octave higher. With a three-note chord, '4'
        // plays the second note 12 semitones up.
        const int midi = tones[static_cast<size_t>(k % n)] + 12 * (k / n);
        s.notes.push_back({Part::Arp, swung(bar * 16.0 + i), m_def.arpGate, midi, humanise(v)});
    }
}

// Verse and bridge take a single accompaniment, so the tune has room: stabs come before the pad,
// and the arpeggio is the fallback. The chorus does not call this, as it layers them.
void Composer::addChords(Score& s, Section kind, int bar, int barInSection, int sectionBars) {
    if (!m_def.stabLine.empty()) {
        addStabs(s, kind, bar);
    } else if (m_def.usePad) {
        addPad(s, kind, bar, barInSection, sectionBars);
    } else {
        addArp(s, kind, bar, barInSection, sectionBars);
    }
}

void Composer::addStabs(Score& s, Section kind, int bar) {
    const std::string& line = m_def.stabLine;
    const float v = kind == Section::Chorus ? 0.9f : 0.7f;
    for (size_t i = 0; i < line.size() && i < kStepsPerBar; ++i) {
        if (line[i] != 'x') {
            continue;
        }
        // The voicing sits five semitones above the pad's centre. Each note of the stab draws its
        // own velocity, so the chord is not perfectly even.
        for (int midi : chordMidi(bar, m_def.padCenter + 5)) {
            s.notes.push_back(
                {Part::Stab, swung(bar * 16.0 + i), heldLength(line, i) - 0.3, midi, humanise(v)});
        }
    }
}

// Plays one bar of the tune by choosing a two-bar motif and the half of it that belongs to this
// bar. In the plain case bars 0-1 play the statement, 2-3 the answer, 4-5 the statement again and
// 6-7 the close, and then it starts over.
void Composer::addLead(Score& s, Part part, const Phrase& phrase, int bar, int barInSection,
                       float velocity) {
    // Four-bar phrases: statement, answer; statement, closing answer.
    const int phraseBar = barInSection % 4;
    const bool closing = (barInSection / 4) % 2 == 1;
    const Motif* chosen =
        phraseBar < 2 ? &phrase.statement : (closing ? &phrase.close : &phrase.answer);
    int first = (phraseBar % 2) * kStepsPerBar;
    if (m_def.melody == Melody::Riff) {
        // The statement's first bar every time; a phrase's last bar comes to rest.
        const bool rest = phraseBar == 3;
        chosen = rest ? (closing ? &phrase.close : &phrase.answer) : &phrase.statement;
        // A riff repeats motif steps 0 to 15 for three bars, and the fourth bar takes steps 16 to
        // 31 of the answer or close, where the resting note lies.
        first = rest ? kStepsPerBar : 0;
    } else if (m_def.melody == Melody::CallResponse) {
        if (phraseBar % 2 == 1) {
            return;  // the accompaniment answers
        }
        // The call in the first bar is the opening of the statement; the third bar plays the
        // second half of the answer or close. The odd bars have returned already.
        first = phraseBar == 0 ? 0 : kStepsPerBar;
    }
    const Motif& motif = *chosen;
    int chord = chordDegree(bar);
    // Chord 4 becomes -3, the same chord an octave lower, so the tune's base stays between -3 and
    // 3 scale steps from its centre.
    if (chord >= 4) {
        chord -= 7;  // keeps the melody inside one register whatever the chord
    }
    // Only whole octaves are added, seven scale steps each, so the base is always a root note. A
    // root of 45 and a centre of 72 give 27 / 12 = 2 octaves, which is MIDI note 69.
    const int baseDegree = 7 * ((m_def.leadCenter - m_def.root) / 12);
    for (const MotifNote& n : motif) {
        if (n.step < first || n.step >= first + kStepsPerBar) {
            continue;
        }
        // Subtracting first moves a note from the motif's second bar to the start of the bar being
        // written.
        const double step = bar * 16.0 + (n.step - first);
        const int degree = baseDegree + chord + n.offset;
        s.notes.push_back(
            {part, swung(step), n.length - 0.2, degreeMidi(degree), humanise(velocity)});
        if (part == Part::LeadChorus && closing) {
            // The second half of a chorus lifts with a third below the tune.
            s.notes.push_back({part, swung(step), n.length - 0.2, degreeMidi(degree - 2),
                               humanise(velocity * 0.55f)});
        }
    }
}

// Events are appended bar by bar and row by row, so neither list is sorted by time; a reader of
// the score must not count on that.
Score Composer::compose() {
    Score s;
    s.steps = m_def.totalBars() * kStepsPerBar;
    // The chorus range reaches three scale steps higher than the verse range. Both phrases are
    // made once and reused in every section, which makes the tune recognisable when it returns.
    const Phrase verse = makePhrase(m_def.verseRhythm, -2, 6);
    const Phrase chorus = makePhrase(m_def.chorusRhythm, 0, 9);
    const bool stabs = !m_def.stabLine.empty();

    int bar = 0;
    for (const SectionSpan& span : m_def.sections) {
        // Both members must be set before the bars are written, because chordDegree reads them for
        // the bass, the chords and the tune alike.
        m_sectionStart = bar;
        m_progression = &progressionOf(span.kind);
        // Two counters run together: bar goes on through the whole song and gives the time, while
        // b restarts with each section and decides phrases, fills and swells.
        for (int b = 0; b < span.bars; ++b, ++bar) {
            addDrums(s, span.kind, bar, b, span.bars);
            addBass(s, span.kind, bar);
            switch (span.kind) {
                case Section::Intro:
                case Section::Build:
                    // Intro and build carry one chord layer and no tune, the arpeggio if the track
                    // has one.
                    if (m_def.useArp) {
                        addArp(s, span.kind, bar, b, span.bars);
                    } else {
                        addPad(s, span.kind, bar, b, span.bars);
                    }
                    break;
                case Section::Verse:
                    addChords(s, span.kind, bar, b, span.bars);
                    addLead(s, Part::Lead, verse, bar, b, 0.8f);
                    break;
                case Section::Chorus:
                    // The chorus adds every layer the track has instead of choosing one, which
                    // makes it the fullest section.
                    if (m_def.usePad) {
                        addPad(s, span.kind, bar, b, span.bars);
                    }
                    if (m_def.useArp) {
                        addArp(s, span.kind, bar, b, span.bars);
                    }
                    if (stabs) {
                        addStabs(s, span.kind, bar);
                    }
                    addLead(s, Part::LeadChorus, chorus, bar, b, 0.9f);
                    break;
                case Section::Breakdown:
                    if (m_def.usePad) {
                        addPad(s, span.kind, bar, b, span.bars);
                    }
                    // Without a pad the arpeggio plays even if the track does not use it
                    // elsewhere, so a breakdown always has chords above its bass.
                    if (m_def.useArp || !m_def.usePad) {
                        addArp(s, span.kind, bar, b, span.bars);
                    }
                    // The verse tune returns softly halfway through. As b is not reset, an
                    // eight-bar breakdown starts at phrase bar 4 and so ends with the close.
                    if (b >= span.bars / 2) {
                        addLead(s, Part::Lead, verse, bar, b, 0.55f);
                    }
                    break;
                case Section::Bridge:
                    addChords(s, span.kind, bar, b, span.bars);
                    addLead(s, Part::Lead, verse, bar, b, 0.7f);
                    break;
                case Section::Groove:
                    // A groove has no tune, so the stabs or the arpeggio carry it together with
                    // the drums and bass.
                    if (stabs) {
                        addStabs(s, span.kind, bar);
                    } else {
                        addArp(s, span.kind, bar, b, span.bars);
                    }
                    break;
            }
        }
    }
    // Outside the section loop chordDegree falls back to the main progression when this is null.
    m_progression = nullptr;
    return s;
}

}  // namespace sg
