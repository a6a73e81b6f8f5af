#include "tools/soundgen/synth/Composer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sg {

namespace {

constexpr int kStepsPerBar = 16;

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

bool isChordTone(int offset) {
    const int m = ((offset % 7) + 7) % 7;
    return m == 0 || m == 2 || m == 4;
}

// Big leaps sound random: bring every note within a fourth or so of the one
// before it by moving it whole octaves, which keeps chord tones chord tones.
void smooth(std::vector<int>& offsets) {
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

int Composer::degreeMidi(int degree) const {
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int index = degree - octave * 7;
    return m_def.root + 12 * octave + m_def.scale[static_cast<size_t>(index)];
}

int Composer::chordDegree(int bar) const {
    const auto& prog = m_def.progression;
    const int i = (bar / m_def.barsPerChord) % static_cast<int>(prog.size());
    return prog[static_cast<size_t>(i)];
}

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
        while (midi >= center + 6) {
            midi -= 12;
        }
        notes.push_back(midi);
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

double Composer::swung(double step) const {
    const long whole = std::lround(std::floor(step));
    return (whole % 2 == 1) ? step + m_def.swing : step;
}

float Composer::humanise(float velocity) {
    return velocity * static_cast<float>(0.9 + 0.1 * m_rng.unit());
}

Composer::Motif Composer::makeMotif(const std::string& rhythm, int low, int high) {
    Motif motif;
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
                if (isChordTone(o) && std::abs(o - prev) <= 4 && o != prev) {
                    options.push_back(o);
                }
            }
            if (!options.empty()) {
                next = options[static_cast<size_t>(
                    m_rng.range(0, static_cast<int>(options.size()) - 1))];
            }
        } else {
            next = prev + direction * m_rng.range(1, 2);
            if (m_rng.chance(0.2)) {
                direction = -direction;
            }
        }
        if (next > high || next < low) {
            direction = -direction;
            next = std::clamp(next, low, high);
        }
        motif.push_back({static_cast<int>(i), heldLength(rhythm, i), next});
        prev = next;
    }
    if (!motif.empty() && !isChordTone(motif.back().offset)) {
        motif.back().offset -= 1;
    }
    smoothMotif(motif);
    return motif;
}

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
        out.back().offset = m_rng.chance(0.6) ? 0 : 4;
        if (out.size() > 1 && std::abs(out[out.size() - 2].offset - out.back().offset) > 4) {
            out[out.size() - 2].offset = out.back().offset + 1;
        }
    }
    smoothMotif(out);
    return out;
}

void Composer::addDrums(Score& s, Section kind, int bar, int barInSection, int sectionBars) {
    const double base = bar * kStepsPerBar;
    const bool lastBar = barInSection == sectionBars - 1;
    auto row = [&](const std::string& line, Drum drum, float scale) {
        for (size_t i = 0; i < line.size() && i < kStepsPerBar; ++i) {
            const float v = drumVelocity(line[i]);
            if (v > 0.0f) {
                s.drums.push_back({drum, swung(base + i), humanise(v * scale)});
            }
        }
    };
    if (barInSection == 0 && (kind == Section::Chorus || kind == Section::Intro)) {
        s.drums.push_back({Drum::Crash, base, 0.9f});
    }
    if (barInSection == 0 && kind == Section::Breakdown) {
        s.drums.push_back({Drum::Crash, base, 0.6f});
    }
    const bool fill = lastBar && (kind == Section::Verse || kind == Section::Chorus);
    std::string snare = m_def.snare;
    if (fill) {
        // A short roll into the next section.
        snare.replace(12, 4, m_rng.chance(0.5) ? "oxxX" : "x.xX");
    }
    switch (kind) {
        case Section::Intro:
            row(m_def.kick, Drum::Kick, 1.0f);
            row(m_def.hat, Drum::ClosedHat, 0.8f);
            row(m_def.rim, Drum::Rim, 0.8f);
            if (barInSection >= sectionBars / 2) {
                row(m_def.snare, Drum::Snare, 0.7f);
            }
            break;
        case Section::Verse:
            row(m_def.kick, Drum::Kick, 1.0f);
            row(snare, Drum::Snare, 0.9f);
            row(m_def.hat, Drum::ClosedHat, 0.9f);
            row(m_def.rim, Drum::Rim, 1.0f);
            if (barInSection % 2 == 1) {
                row(m_def.openHat, Drum::OpenHat, 0.8f);
            }
            break;
        case Section::Chorus:
            row(m_def.kick, Drum::Kick, 1.0f);
            row(snare, Drum::Snare, 1.0f);
            row(m_def.clap, Drum::Clap, 1.0f);
            row(m_def.hat, Drum::ClosedHat, 1.0f);
            row(m_def.openHat, Drum::OpenHat, 1.0f);
            row(m_def.rim, Drum::Rim, 0.8f);
            if (barInSection >= sectionBars / 2) {
                // The second half of a chorus drives on with soft sixteenths.
                std::string extra = m_def.hat;
                for (char& c : extra) {
                    c = c == '.' ? 'o' : '.';
                }
                row(extra, Drum::ClosedHat, 0.6f);
            }
            if (fill) {
                s.drums.push_back({Drum::Tom, base + 12, 0.8f});
                s.drums.push_back({Drum::Tom, base + 14, 0.9f});
            }
            break;
        case Section::Breakdown:
            if (barInSection >= sectionBars / 2) {
                row(m_def.hat, Drum::ClosedHat, 0.5f);
                row(m_def.rim, Drum::Rim, 0.6f);
            }
            break;
        case Section::Build: {
            row("x...x...x...x...", Drum::Kick, 0.9f);
            row(m_def.hat, Drum::ClosedHat, 0.8f);
            // The snare roll doubles its rate towards the end of the build.
            const double progress = static_cast<double>(barInSection) / sectionBars;
            const int every = progress < 0.5 ? 4 : (lastBar ? 1 : 2);
            for (int i = 0; i < kStepsPerBar; i += every) {
                const float v =
                    static_cast<float>(0.35 + 0.6 * (progress + i / 16.0 / sectionBars));
                s.drums.push_back({Drum::Snare, base + i, v});
            }
            if (barInSection == 0) {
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
    if (kind == Section::Breakdown) {
        if (bar % m_def.barsPerChord == 0) {
            s.notes.push_back(
                {Part::Bass, base, m_def.barsPerChord * 16.0 - 1.0, degreeMidi(d), 0.55f});
        }
        return;
    }
    const std::string& line = m_def.bassLine;
    for (size_t i = 0; i < line.size() && i < kStepsPerBar; ++i) {
        int midi = 0;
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
        const double len = heldLength(line, i) - 0.25;
        const float v = (i % 4 == 0) ? 0.95f : 0.8f;
        s.notes.push_back({Part::Bass, swung(base + i), len, midi, humanise(v)});
    }
}

void Composer::addPad(Score& s, Section kind, int bar, int barInSection) {
    if (bar % m_def.barsPerChord != 0 && barInSection != 0) {
        return;
    }
    const int remaining = m_def.barsPerChord - bar % m_def.barsPerChord;
    const float v = kind == Section::Verse ? 0.55f : 0.8f;
    for (int midi : chordMidi(bar, m_def.padCenter)) {
        s.notes.push_back({Part::Pad, bar * 16.0, remaining * 16.0 - 0.5, midi, v});
    }
}

void Composer::addArp(Score& s, Section kind, int bar, int barInSection, int sectionBars) {
    const std::vector<int> tones = chordMidi(bar, m_def.padCenter + 12 * m_def.arpOctave);
    const int n = static_cast<int>(tones.size());
    const double progress = static_cast<double>(barInSection) / sectionBars;
    float v = 0.8f;
    if (kind == Section::Intro || kind == Section::Build) {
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
        const int midi = tones[static_cast<size_t>(k % n)] + 12 * (k / n);
        s.notes.push_back({Part::Arp, swung(bar * 16.0 + i), m_def.arpGate, midi, humanise(v)});
    }
}

void Composer::addStabs(Score& s, Section kind, int bar) {
    const std::string& line = m_def.stabLine;
    const float v = kind == Section::Chorus ? 0.9f : 0.7f;
    for (size_t i = 0; i < line.size() && i < kStepsPerBar; ++i) {
        if (line[i] != 'x') {
            continue;
        }
        for (int midi : chordMidi(bar, m_def.padCenter + 5)) {
            s.notes.push_back(
                {Part::Stab, swung(bar * 16.0 + i), heldLength(line, i) - 0.3, midi, humanise(v)});
        }
    }
}

void Composer::addLead(Score& s, Part part, const Phrase& phrase, int bar, int barInSection,
                       float velocity) {
    // Four-bar phrases: statement, answer; statement, closing answer.
    const int phraseBar = barInSection % 4;
    const bool closing = (barInSection / 4) % 2 == 1;
    const Motif& motif =
        phraseBar < 2 ? phrase.statement : (closing ? phrase.close : phrase.answer);
    const int first = (phraseBar % 2) * kStepsPerBar;
    int chord = chordDegree(bar);
    if (chord >= 4) {
        chord -= 7;  // keeps the melody inside one register whatever the chord
    }
    const int baseDegree = 7 * ((m_def.leadCenter - m_def.root) / 12);
    for (const MotifNote& n : motif) {
        if (n.step < first || n.step >= first + kStepsPerBar) {
            continue;
        }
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

Score Composer::compose() {
    Score s;
    s.steps = m_def.totalBars() * kStepsPerBar;
    Phrase verse;
    verse.statement = makeMotif(m_def.verseRhythm, -2, 6);
    verse.answer = vary(verse.statement);
    verse.close = vary(verse.statement);
    Phrase chorus;
    chorus.statement = makeMotif(m_def.chorusRhythm, 0, 9);
    chorus.answer = vary(chorus.statement);
    chorus.close = vary(chorus.statement);
    const bool stabs = !m_def.stabLine.empty();

    int bar = 0;
    for (const SectionSpan& span : m_def.sections) {
        for (int b = 0; b < span.bars; ++b, ++bar) {
            addDrums(s, span.kind, bar, b, span.bars);
            addBass(s, span.kind, bar);
            switch (span.kind) {
                case Section::Intro:
                    addArp(s, span.kind, bar, b, span.bars);
                    break;
                case Section::Verse:
                    if (stabs) {
                        addStabs(s, span.kind, bar);
                    } else {
                        addPad(s, span.kind, bar, b);
                    }
                    addLead(s, Part::Lead, verse, bar, b, 0.8f);
                    break;
                case Section::Chorus:
                    addPad(s, span.kind, bar, b);
                    addArp(s, span.kind, bar, b, span.bars);
                    if (stabs) {
                        addStabs(s, span.kind, bar);
                    }
                    addLead(s, Part::LeadChorus, chorus, bar, b, 0.9f);
                    break;
                case Section::Breakdown:
                    addPad(s, span.kind, bar, b);
                    addArp(s, span.kind, bar, b, span.bars);
                    if (b >= span.bars / 2) {
                        addLead(s, Part::Lead, verse, bar, b, 0.55f);
                    }
                    break;
                case Section::Build:
                    addArp(s, span.kind, bar, b, span.bars);
                    break;
            }
        }
    }
    return s;
}

}  // namespace sg
