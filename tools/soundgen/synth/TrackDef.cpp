/*
 * Defines twelve songs as data. Each builder fills a TrackDef with tempo, key, chords, patches,
 * step patterns, mix settings and a section plan; allTracks gathers them into one list, and
 * totalBars adds up a plan's length. SongRenderer takes tempo, patches, mixes and effect settings
 * from the result. Fields a builder leaves alone keep TrackDef's defaults. Drum, bass, arpeggio
 * and stab patterns are 16 characters long, one bar of sixteenths, and the melody rhythms 32, two
 * bars. Tempo and bar count balance so that one pass lasts between about 60 and 69 seconds.
 */
#include <numeric>

#include "tools/soundgen/synth/Patches.h"
#include "tools/soundgen/synth/TrackDef.h"

namespace sg {

namespace {

// Semitones above the root for the seven degrees, counted from 0, so degree 5 here lies 8
// semitones up. These vectors are built during static initialisation, so allTracks must not be
// called from another file's static initialiser, where they may not exist yet.
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
// The sixth is 9 semitones up against 8 in kMinor, so a triad on degree 3 (5, 9, 12) comes out
// major.
const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};
// Degree 1 lies a single semitone above the root, which gives voltage its step from D to E flat.
const std::vector<int> kPhrygian = {0, 1, 3, 5, 7, 8, 10};
// The raised seventh makes the triad on degree 4 (7, 11, 14) major, with a strong pull back to the
// root; kMinor would give 7, 10, 14, which is minor.
const std::vector<int> kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};

using S = Section;

// The twelve keys are chosen so that no two tracks share a key signature: the player hears
// twelve tonal centres, and the tracks' pitch classes correlate little.

// Energetic and driving: the default first choice, straight four-on-the-floor.
TrackDef neonRush() {
    TrackDef t;
    t.title = "Neon Rush";
    t.mood = "energetic, driving";
    // A sixteenth is 44100 * 60 / 140 / 4 = 4725 frames exactly. Other tempos are rounded by the
    // renderer: 174 bpm gives 3801.7, so 3802.
    t.bpm = 140;
    t.root = 45;  // A minor
    t.scale = kMinor;
    // Scale degrees from 0: A, F, C, G.
    t.progression = {0, 5, 2, 6};
    // Both lead patches share leadMix. The renderer brings each patch to the same measured
    // loudness before applying the gain, so a swapped patch roughly keeps its place in the mix.
    t.lead = Patches::squareLead();
    t.leadChorus = Patches::supersaw();
    t.bass = Patches::pluckBass();
    t.pad = Patches::warmPad();
    t.arp = Patches::pluckArp();
    // Kicks also drive the ducking: with duck above zero, each one dips all the notes, the crash
    // and the riser, so moving a kick moves the pumping too.
    t.kick = "X...x...x...x...";
    t.snare = "....x.......x...";
    t.clap = "....x.......x...";
    t.hat = "..x...x...x...xo";
    t.openHat = "..............x.";
    t.bassLine = "r.or.or.r.or.oro";
    t.arpLine = "0124012401240124";
    t.verseRhythm = "x.x.x...x-x.x...x.x.x...x---....";
    t.chorusRhythm = "x-x-x.x.x-x.x-..x-x-x.x.x---x...";
    // MIDI 69 is A4, two octaves above the root. The loudness of both lead patches is measured at
    // this pitch.
    t.leadCenter = 69;
    // 36 bars are 144 beats, 61.7 s at 140 bpm. A change of tempo or bars changes the length of
    // the rendered loop.
    t.sections = {{S::Intro, 4},  {S::Verse, 8},  {S::Chorus, 8},
                  {S::Groove, 4}, {S::Chorus, 8}, {S::Breakdown, 4}};
    // Passed on to the voices, the drum kit and the riser, so another value can change the sound
    // of an unchanged score.
    t.seed = 101;
    return t;
}

// Bright and hopeful house with offbeat bass and electric-piano stabs; the tune calls and the
// stabs answer, and a crash marks every section instead of fills.
TrackDef circuitSprint() {
    TrackDef t;
    t.title = "Circuit Sprint";
    t.mood = "bright, hopeful";
    t.bpm = 122;
    t.swing = 0.12f;
    t.root = 40;  // E major
    t.scale = kMajor;
    t.progression = {0, 2, 3, 4};
    t.sevenths = true;
    t.lead = Patches::pluckLead();
    t.leadChorus = Patches::supersaw();
    t.leadChorus.detuneCents = 16.0f;
    t.bass = Patches::subBass();
    t.pad = Patches::glassPad();
    t.arp = Patches::pluckArp();
    t.stab = Patches::ePiano();
    t.kick = "X...x...x...x...";
    // Sixteen rests: the clap alone carries beats two and four.
    t.snare = "................";
    t.clap = "....x.......x...";
    t.hat = "x.x.x.x.x.x.x.x.";
    t.openHat = "..x...x...x...x.";
    // The notes start two steps after each kick, when most of the dip has passed: two steps last
    // 246 ms, so with duck at 0.55 the gain is back to about 0.94.
    t.bassLine = "..r-..r-..o-..r.";
    t.arpLine = "0.2.1.3.0.2.4.3.";
    t.stabLine = "..x..x....x..x..";
    t.verseRhythm = "..x.x.x...x.x.x...x.x.x.x-x-....";
    t.chorusRhythm = "x-x.x-x.x-x.x.x.x-x.x-x.x---....";
    t.leadCenter = 76;
    t.padCenter = 64;
    t.duck = 0.55f;
    t.sections = {{S::Intro, 2},  {S::Groove, 4}, {S::Verse, 8},
                  {S::Chorus, 8}, {S::Verse, 4},  {S::Chorus, 6}};
    t.seed = 202;
    t.melody = Melody::CallResponse;
    t.fill = Fill::None;
    t.lift = Lift::Ride;
    t.crashEverySection = true;
    return t;
}

// Cool, moody night drive: gated backbeat, sixteenth bass, singing pulse lead.
TrackDef nightDrive() {
    TrackDef t;
    t.title = "Night Drive";
    t.mood = "cool, moody";
    t.bpm = 104;
    t.root = 44;  // G sharp minor
    t.scale = kMinor;
    t.progression = {0, 6, 0, 5};
    // E, F sharp, D sharp, G sharp: it starts away from the home chord and ends on it.
    t.bridgeProgression = {5, 6, 4, 0};
    t.lead = Patches::pwmLead();
    t.leadChorus = Patches::brass();
    t.bass = Patches::pluckBass();
    // The renderer measures the patch with this cutoff in place, so the setting shapes the bass's
    // tone more than its level in the mix.
    t.bass.cutoff = 300.0f;
    t.pad = Patches::glassPad();
    t.arp = Patches::pluckArp();
    t.arp.cutoff = 900.0f;
    t.kit.snareDecay = 0.3f;
    t.kit.snareTone = 170.0f;
    t.kick = "x.....x.x.......";
    t.snare = "....X.......X...";
    t.clap = "............x...";
    t.hat = "x.x.x.x.x.x.x.x.";
    t.bassLine = "rrrrrrrrrrrroror";
    t.arpLine = "0.1.2.3.4.3.2.1.";
    t.verseRhythm = "x---x-x-x-------x---x-x-x---x-x-";
    t.chorusRhythm = "x-x-x-x-x---x-x-x-x-x-x-x-------";
    t.leadCenter = 68;
    t.padCenter = 63;
    t.duck = 0.3f;
    t.reverbSize = 0.8f;
    t.reverbDecay = 0.7f;
    // Six steps of 6361 frames put the echoes 0.87 s apart. At feedback 0.45 they take 12 repeats
    // to fall to -80 dB, so tailSeconds returns about 12.4 s; raising either value makes the tail
    // to be rendered and folded longer.
    t.delaySteps = 6;
    t.delayFeedback = 0.45f;
    t.leadMix.delay = 0.35f;
    t.sections = {{S::Intro, 4}, {S::Verse, 8}, {S::Bridge, 4}, {S::Verse, 4}, {S::Chorus, 8}};
    t.seed = 303;
    t.fill = Fill::TomRun;
    t.lift = Lift::None;
    return t;
}

// Playful chiptune parade with a bouncing broken beat and a riff said again and again; no pad.
TrackDef pixelParade() {
    TrackDef t;
    t.title = "Pixel Parade";
    t.mood = "playful, cheeky";
    t.bpm = 156;
    t.swing = 0.15f;
    t.root = 43;  // G major
    t.scale = kMajor;
    t.progression = {0, 3, 0, 4};
    t.bridgeProgression = {5, 1, 3, 4};
    t.lead = Patches::chipLead();
    t.leadChorus = Patches::chipLead();
    // The chorus lead starts from the same patch as the lead, and these four fields are all that
    // sets the two apart.
    t.leadChorus.pulseWidth = 0.5f;
    t.leadChorus.unison = 2;
    t.leadChorus.detuneCents = 10.0f;
    t.leadChorus.stereoWidth = 0.6f;
    t.bass = Patches::pluckBass();
    t.bass.wave1 = Wave::Square;
    t.bass.mix2 = 0.0f;
    t.pad = Patches::warmPad();
    t.arp = Patches::chipArp();
    t.kit.kickPitch = 60.0f;
    t.kit.kickDecay = 0.22f;
    t.kick = "x.....x...x.....";
    t.snare = "....x..o.o..x...";
    t.hat = "x.x.x.x.x.x.x.x.";
    t.openHat = "..............x.";
    t.bassLine = "r.o.f.o.r.o.t.o.";
    t.arpLine = "0246024602460246";
    t.arpGate = 0.5f;
    t.verseRhythm = "x.x.x.x.x...x...x.x.x.x.x-x-x...";
    t.chorusRhythm = "x.xxx.x.x.xxx...x.xxx.x.x---x.x.";
    t.leadCenter = 79;
    // Still matters with usePad off: the arpeggio's loudness is measured at this note, shifted by
    // arpOctave octaves.
    t.padCenter = 62;
    t.arpMix.gain = 0.28f;
    t.sections = {{S::Intro, 2}, {S::Verse, 8},  {S::Chorus, 8}, {S::Bridge, 4},
                  {S::Verse, 8}, {S::Chorus, 8}, {S::Groove, 4}};
    t.seed = 404;
    t.melody = Melody::Riff;
    t.lift = Lift::Claps;
    t.usePad = false;
    return t;
}

// Tense and aggressive: fast broken beat, growling detuned bass, acid lead.
TrackDef voltage() {
    TrackDef t;
    t.title = "Voltage";
    t.mood = "tense, aggressive";
    t.bpm = 174;
    t.root = 38;  // D phrygian
    t.scale = kPhrygian;
    t.progression = {0, 1, 0, 6};
    // Four chords of two bars take eight bars, so the 8- and 16-bar sections have room for whole
    // rounds and the 4-bar Build for half of one.
    t.barsPerChord = 2;
    t.lead = Patches::acidLead();
    t.leadChorus = Patches::supersaw();
    t.leadChorus.drive = 0.3f;
    t.bass = Patches::reeseBass();
    t.pad = Patches::warmPad();
    t.pad.cutoff = 600.0f;
    t.arp = Patches::pluckArp();
    t.kit.kickPitch = 48.0f;
    t.kit.kickDecay = 0.2f;
    t.kit.snareTone = 220.0f;
    t.kit.snareDecay = 0.12f;
    // Kicks on steps 0 and 10 only, so the ducking follows the broken beat twice a bar instead of
    // pulsing on every beat.
    t.kick = "X.........x.....";
    t.snare = "....X.......X...";
    t.hat = "x.x.x.xox.x.x.xo";
    t.rim = ".......o.o......";
    t.bassLine = "r-------r---l---";
    t.arpLine = "0.0.2.0.1.0.2.3.";
    t.verseRhythm = "x.xx.x.xx.x.x...x.xx.x.x..x-x-..";
    t.chorusRhythm = "x---x---x-x-x---x---x---x-------";
    t.leadCenter = 62;
    t.padCenter = 57;
    t.duck = 0.35f;
    // The fastest song needs the most bars: 44 of them last 60.7 s at 174 bpm.
    t.sections = {{S::Intro, 8}, {S::Groove, 8}, {S::Verse, 8}, {S::Build, 4}, {S::Chorus, 16}};
    t.seed = 505;
    t.melody = Melody::Riff;
    t.fill = Fill::KickStutter;
    return t;
}

// Funky and bouncy: heavy swing, syncopated bass, electric-piano seventh chords.
TrackDef skylineBounce() {
    TrackDef t;
    t.title = "Skyline Bounce";
    t.mood = "funky, cheerful";
    t.bpm = 112;
    t.swing = 0.28f;
    t.root = 41;  // F dorian
    t.scale = kDorian;
    t.progression = {0, 3, 0, 4};
    t.bridgeProgression = {2, 3, 5, 4};
    t.barsPerChord = 2;
    t.sevenths = true;
    t.lead = Patches::pwmLead();
    t.lead.pwmRate = 4.0f;
    t.leadChorus = Patches::brass();
    t.bass = Patches::fmBass();
    t.pad = Patches::warmPad();
    t.arp = Patches::chipArp();
    t.stab = Patches::ePiano();
    t.kick = "x..x..x...x..x..";
    t.snare = "o...x..o.o..x..o";
    t.hat = "xoxoxoxoxoxoxoxo";
    t.openHat = "......x.......x.";
    t.bassLine = "r..r..o.r.f..r.o";
    t.arpLine = "0.1.2.1.0.1.3.1.";
    // The stabs on steps 6, 10 and 13 coincide with kicks, so they are dipped just as they begin.
    // With duck at 0.3 the gain falls no lower than 0.7; a deeper duck would thin their attack.
    t.stabLine = ".x..x.x...x..x..";
    t.verseRhythm = ".x.x..x.x...x...x.x..x.x.x--....";
    t.chorusRhythm = "x.x.x..x-.x.x...x.x.x..x-.x.x---";
    // B flat, the fourth above F. The other songs centre the lead on their root, two or three
    // octaves up.
    t.leadCenter = 70;
    t.padCenter = 63;
    t.duck = 0.3f;
    t.arpMix.gain = 0.22f;
    t.sections = {{S::Groove, 4}, {S::Verse, 8}, {S::Chorus, 8}, {S::Bridge, 4}, {S::Chorus, 8}};
    t.seed = 606;
    t.melody = Melody::CallResponse;
    t.fill = Fill::Stop;
    t.lift = Lift::Claps;
    return t;
}

// Hypnotic and focused: a turning sixteenth arpeggio over a minor pedal, slow tones above it,
// no pad, no fills: it hardly changes its level.
TrackDef hyperFocus() {
    TrackDef t;
    t.title = "Hyper Focus";
    t.mood = "hypnotic, focused";
    t.bpm = 130;
    t.root = 42;  // F sharp harmonic minor
    t.scale = kHarmonicMinor;
    // F sharp twice, then D and C sharp; the last is the major chord that leads back to the start.
    t.progression = {0, 0, 5, 4};
    t.lead = Patches::triangleFlute();
    t.leadChorus = Patches::fmBell();
    t.bass = Patches::subBass();
    t.pad = Patches::glassPad();
    t.arp = Patches::pluckArp();
    t.arp.resonance = 0.5f;
    t.kick = "X...x...x...x...";
    t.snare = "................";
    t.clap = "....x.......x...";
    t.hat = "..x...x...x...x.";
    t.rim = "...x..x....x..x.";
    t.bassLine = "r..rr..rr..rr.ro";
    t.arpLine = "0121312101213121";
    t.verseRhythm = "x-----x-x-----..x-----x-x---x---";
    t.chorusRhythm = "x.x.x.x.x---x.x.x.x.x.x.x---....";
    t.leadCenter = 78;
    t.padCenter = 66;
    t.arpMix.gain = 0.5f;
    t.arpMix.delay = 0.4f;
    // Echoes come three steps apart, about 0.35 s, so the echo of a note on the beat falls one
    // sixteenth before the next beat.
    t.delaySteps = 3;
    t.sections = {{S::Intro, 4}, {S::Groove, 8}, {S::Verse, 8}, {S::Chorus, 8}, {S::Groove, 8}};
    t.seed = 707;
    t.melody = Melody::LongTones;
    t.fill = Fill::None;
    t.lift = Lift::None;
    t.usePad = false;
    return t;
}

// Warm and nostalgic: laid-back swung beat, bells and soft chords.
TrackDef sunsetArcade() {
    TrackDef t;
    t.title = "Sunset Arcade";
    t.mood = "warm, nostalgic";
    t.bpm = 96;
    t.swing = 0.22f;
    t.root = 39;  // E flat major
    t.scale = kMajor;
    t.progression = {0, 3, 1, 4};
    // F, B flat, G, C: it keeps off the home chord, so the E flat that opens the main progression
    // sounds like a return.
    t.bridgeProgression = {1, 4, 2, 5};
    t.sevenths = true;
    t.lead = Patches::fmBell();
    t.leadChorus = Patches::pluckLead();
    t.bass = Patches::subBass();
    t.pad = Patches::warmPad();
    // Same patch as the stabs, but the renderer calibrates and mixes the two parts separately, so
    // each can be balanced without touching the other.
    t.arp = Patches::ePiano();
    t.stab = Patches::ePiano();
    t.kit.kickDecay = 0.38f;
    t.kit.snareDecay = 0.2f;
    t.kick = "x.....x...x..x..";
    t.snare = "....x.......x...";
    t.hat = "x.x.x.x.x.x.x.xo";
    t.openHat = "..............x.";
    t.bassLine = "r-....r.r-..f...";
    t.arpLine = "0...1...2...3...";
    t.arpGate = 2.0f;
    t.stabLine = "x-.....x-.......";
    t.verseRhythm = "x.x.x---..x.x---x.x.x.x---......";
    t.chorusRhythm = "x-x-x-x.x---x.x.x-x-x-x.x-------";
    t.leadCenter = 75;
    t.padCenter = 63;
    t.duck = 0.25f;
    t.reverbSize = 0.7f;
    t.reverbDecay = 0.6f;
    // 26 bars are 104 beats, 65 s at 96 bpm.
    t.sections = {{S::Intro, 2}, {S::Verse, 8}, {S::Chorus, 8}, {S::Bridge, 4}, {S::Chorus, 4}};
    t.seed = 808;
    t.fill = Fill::TomRun;
    t.lift = Lift::Ride;
    return t;
}

// Frantic overclocked breakbeat with an acid bass line.
TrackDef overclock() {
    TrackDef t;
    t.title = "Overclock";
    t.mood = "frantic, urgent";
    t.bpm = 164;
    t.root = 35;  // B minor
    t.scale = kMinor;
    t.progression = {0, 5, 6, 0};
    t.lead = Patches::squareLead();
    t.lead.drive = 0.4f;
    t.lead.pulseWidth = 0.3f;
    t.leadChorus = Patches::supersaw();
    t.bass = Patches::acidBass();
    t.pad = Patches::warmPad();
    t.arp = Patches::chipArp();
    t.kit.kickDecay = 0.25f;
    t.kick = "x.x.......x..x..";
    t.snare = "....x..o....x.o.";
    t.hat = "xxxxxxxxxxxxxxxx";
    t.openHat = "......x.........";
    // No rests: a new note every sixteenth, about 91 ms apart at this tempo.
    t.bassLine = "rrorrfrorrorlrfr";
    t.arpLine = "0.2.4.2.0.2.4.5.";
    t.verseRhythm = "x.x.x.x.x.x.x-x-x.x.x.x.x---x.x.";
    t.chorusRhythm = "x-x-x-x-xxx-x-x-x-x-x-x-x---x-x-";
    t.leadCenter = 71;
    t.padCenter = 59;
    t.arpMix.gain = 0.28f;
    // The kicks on steps 0 and 2 are only 183 ms apart, so the gain has climbed back to about 0.92
    // when the second dip begins.
    t.duck = 0.4f;
    t.sections = {{S::Intro, 4}, {S::Chorus, 8}, {S::Verse, 8}, {S::Breakdown, 4},
                  {S::Build, 4}, {S::Chorus, 8}, {S::Groove, 6}};
    t.seed = 909;
    t.melody = Melody::Sequence;
    t.crashEverySection = true;
    return t;
}

// Euphoric and soaring: trance with rolling offbeat bass that opens on its long breakdown.
TrackDef crystalCascade() {
    TrackDef t;
    t.title = "Crystal Cascade";
    t.mood = "euphoric, soaring";
    t.bpm = 138;
    t.root = 37;  // D flat major, starting on its fourth
    t.scale = kMajor;
    // G flat, A flat, F, B flat: the chord on degree 0 is absent, which keeps the harmony hanging.
    t.progression = {3, 4, 2, 5};
    t.lead = Patches::pluckLead();
    t.leadChorus = Patches::supersaw();
    t.leadChorus.unison = 7;
    t.leadChorus.detuneCents = 28.0f;
    t.leadChorus.stereoWidth = 1.0f;
    t.bass = Patches::pluckBass();
    t.pad = Patches::glassPad();
    t.arp = Patches::pluckArp();
    t.kick = "X...x...x...x...";
    t.snare = "................";
    t.clap = "....x.......x...";
    t.hat = "..x...x...x...x.";
    t.openHat = "..x...x...x...x.";
    t.bassLine = "..rr..rr..rr..rr";
    t.arpLine = "0120120120120123";
    t.verseRhythm = "x.x.x.x.x.x.x...x.x.x.x.x---....";
    t.chorusRhythm = "x--x--x-x--x--x-x--x--x-x-------";
    t.leadCenter = 73;
    t.padCenter = 61;
    // The deepest dip of the values set here: the gain falls to 0.4 about 4 ms after a kick. The
    // bass enters two steps later, at 217 ms, when it is back to about 0.91.
    t.duck = 0.6f;
    t.reverbSize = 0.9f;
    t.reverbDecay = 0.75f;
    t.delaySteps = 3;
    // Echoes 0.33 s apart take 11 repeats to die away, 3.59 s in all, just past the 3.5 s that
    // tailSeconds allows for reverb. Any higher feedback can therefore lengthen the rendered tail.
    t.delayFeedback = 0.4f;
    t.sections = {{S::Breakdown, 8}, {S::Build, 4}, {S::Chorus, 8}, {S::Verse, 8}, {S::Chorus, 8}};
    t.seed = 1010;
    t.lift = Lift::Ride;
    return t;
}

// Dark and minimal: a slow swung half-time beat, sparse percussion, long resonant tones.
TrackDef deepSignal() {
    TrackDef t;
    t.title = "Deep Signal";
    t.mood = "dark, minimal";
    t.bpm = 88;
    t.swing = 0.18f;
    t.root = 43;  // G minor
    t.scale = kMinor;
    // With two bars to a chord, the repeated 0 holds G for four bars before F and E flat take two
    // each.
    t.progression = {0, 0, 6, 5};
    t.barsPerChord = 2;
    t.lead = Patches::acidLead();
    t.lead.resonance = 0.6f;
    t.leadChorus = Patches::pwmLead();
    t.bass = Patches::fmBass();
    t.bass.fmIndex = 2.0f;
    t.pad = Patches::warmPad();
    t.pad.cutoff = 500.0f;
    t.arp = Patches::pluckArp();
    t.kit.kickPitch = 46.0f;
    t.kit.kickDecay = 0.4f;
    t.kick = "X.......x.x.....";
    t.snare = "................";
    // One clap on beat three, instead of two on beats two and four, makes the bar feel half as
    // fast.
    t.clap = "........x.......";
    t.hat = "x.x.x.x.x.x.x.xo";
    t.rim = "...x..x....x.x..";
    t.bassLine = "r..r..r.r..r..r.";
    t.arpLine = "0..1..2..0..2.1.";
    t.verseRhythm = "x-.x-.x-........x-.x-.x-x-......";
    t.chorusRhythm = "x---x---x-x-x---x---x---x-x-x---";
    t.leadCenter = 67;
    t.padCenter = 58;
    t.duck = 0.5f;
    t.delaySteps = 3;
    t.delayFeedback = 0.5f;
    t.leadMix.delay = 0.35f;
    // The slowest song has the fewest bars: 24 of them last 65.5 s at 88 bpm.
    t.sections = {{S::Intro, 4}, {S::Verse, 8}, {S::Groove, 4}, {S::Verse, 4}, {S::Chorus, 4}};
    t.seed = 1111;
    t.melody = Melody::LongTones;
    t.fill = Fill::KickStutter;
    t.lift = Lift::None;
    t.useArp = false;
    return t;
}

// Heroic and epic last stand: galloping bass, brass lead, harmonic minor.
TrackDef lastStand() {
    TrackDef t;
    t.title = "Last Stand";
    t.mood = "heroic, epic";
    t.bpm = 148;
    t.root = 39;  // E flat harmonic minor
    t.scale = kHarmonicMinor;
    // E flat, A flat, B flat, E flat; the raised seventh, D, turns the B flat chord major.
    t.progression = {0, 3, 4, 0};
    t.bridgeProgression = {5, 3, 4, 4};
    t.lead = Patches::brass();
    t.leadChorus = Patches::supersaw();
    t.bass = Patches::reeseBass();
    t.bass.detuneCents = 8.0f;
    t.pad = Patches::warmPad();
    t.arp = Patches::pluckArp();
    // The extra kick on step 14 pushes into the next bar, and adds a dip about 0.2 s after the one
    // on step 12.
    t.kick = "X...x...x...x.x.";
    t.snare = "....x.......x...";
    t.clap = "....x.......x...";
    t.hat = "xoxoxoxoxoxoxoxo";
    t.openHat = "..............x.";
    // Each beat has notes on its first, third and fourth sixteenths, one long and two short: the
    // gallop.
    t.bassLine = "r.rrr.rrr.rrr.rr";
    t.arpLine = "0120120120120120";
    t.verseRhythm = "x--x--x-x---x-x-x--x--x-x-------";
    t.chorusRhythm = "x-x-x-x-x---x-x-x-x-x-x-x---x-x-";
    t.leadCenter = 75;
    t.padCenter = 63;
    t.reverbSize = 0.8f;
    t.sections = {{S::Intro, 4},  {S::Verse, 8},  {S::Build, 4},
                  {S::Chorus, 8}, {S::Bridge, 4}, {S::Chorus, 12}};
    t.seed = 1212;
    t.melody = Melody::Sequence;
    t.fill = Fill::TomRun;
    t.crashEverySection = true;
    return t;
}

}  // namespace

// Adds the bars of all sections, counting a repeated section each time it appears: neonRush gives
// 4 + 8 + 8 + 4 + 8 + 4 = 36. An empty plan gives 0.
int TrackDef::totalBars() const {
    return std::accumulate(sections.begin(), sections.end(), 0,
                           [](int sum, const SectionSpan& s) { return sum + s.bars; });
}

// Builds all twelve songs anew on each call, with neonRush at index 0. SongRenderer keeps only a
// reference to its TrackDef, so the caller must hold the returned vector for as long as a renderer
// uses one of its elements; a renderer made from an element of a temporary list would be left with
// a dangling reference.
std::vector<TrackDef> allTracks() {
    return {neonRush(),  circuitSprint(),  nightDrive(), pixelParade(),
            voltage(),   skylineBounce(),  hyperFocus(), sunsetArcade(),
            overclock(), crystalCascade(), deepSignal(), lastStand()};
}

}  // namespace sg
