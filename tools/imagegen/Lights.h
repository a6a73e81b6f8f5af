#pragma once

#include "Canvas.h"

namespace imagegen {

// Images drawn with additive blending: the two discs, the laser ribbon and
// the particle textures.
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
