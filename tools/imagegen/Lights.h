#pragma once

#include "Canvas.h"

namespace imagegen {

// Images drawn with additive blending: the two discs (light_circle00 blue
// for keys and most menu items, light_circle01 red for enemies, the bright
// menu items and the refusal flash; each carries its hue, the rest is
// white), the laser ribbon and the particle textures.
void drawLightCircle00(Canvas& c);
void drawLightCircle01(Canvas& c);
void drawLaser(Canvas& c);
void drawParticleGlow(Canvas& c);
void drawParticleShard(Canvas& c);
void drawParticleSpark(Canvas& c);
void drawParticleRing(Canvas& c);
void drawParticleDot(Canvas& c);
void drawParticleStar(Canvas& c);

}  // namespace imagegen
