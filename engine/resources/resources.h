#pragma once

// Files and what is loaded from them.
#include "engine/resources/BMFont.h"     // a bitmap font (.fnt, text format)
#include "engine/resources/FileUtils.h"  // search paths, resolution directories, reading files
#include "engine/resources/FontCache.h"  // bitmap fonts loaded once
#include "engine/resources/Plist.h"      // property-list reader (particle descriptions)
#include "engine/resources/ResolutionChoice.h"  // a resolution directory and its content scale factor
#include "engine/resources/TextureCache.h"      // textures loaded once from image files
