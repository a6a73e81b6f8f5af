#pragma once

// The audio module: one include for its users.
#include "engine/audio/AudioDevice.h"    // cue sheet, effect and music players, pitch, pause
#include "engine/audio/CueSheet.h"       // cue number -> sound file, loop, gain
#include "engine/audio/EffectPool.h"     // overlapping effects on a few sources
#include "engine/audio/MusicStream.h"    // music decoded while it plays, seamless loops
#include "engine/audio/OpenAlOutput.h"   // default or loopback OpenAL device
#include "engine/audio/VorbisDecoder.h"  // Ogg Vorbis to 16-bit samples
