/*
 * Builds a layer in two steps, allocation then init, and sizes it from the display's visible
 * rectangle during init.
 */
#include "engine/scene/Layer.h"

#include "engine/render/DisplayMetrics.h"

namespace eng {

Layer* Layer::create() {
    auto* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    setContentSize(DisplayMetrics::getInstance().getVisibleRect().size);
    return true;
}

}  // namespace eng
