#pragma once

#include "engine/scene/Layer.h"

// A developer screen over the main layer (--gallery): every kind of asset the
// game draws, at the game's look: glowing discs with icons, the three fonts in
// both languages, a caption, the laser image, menu items with their badges
// and small icons, and a few particle effects.
class AssetGallery : public eng::Layer {
public:
    static AssetGallery* create();

protected:
    AssetGallery() = default;
    bool init() override;
};
